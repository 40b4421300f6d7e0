import QtQuick
import QtTest
import Velk.Core

// The kit's text: plain, start-aligned, and as wide as the Column it
// stands in; in a row, or in a column sized by its children, as wide as
// its own text.
TestCase {
    id: testCase
    name: "KitText"
    when: windowShown
    visible: true
    width: 400
    height: 300
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Column {
        id: sized
        width: 300
        VelkText { id: inSized; text: "نام کاربری" }
    }
    Column {
        id: bySize
        y: 100
        VelkText { id: shortText; text: "کوتاه" }
        VelkText { id: longText; text: "یک متن بلندتر از دیگری" }
    }
    Row {
        y: 200
        VelkText { id: inRow; text: "ردیف" }
        VelkText { text: "دوم" }
    }

    function test_widthsAndAlignment() {
        waitForRendering(sized)
        compare(inSized.width, 300)
        compare(inSized.textFormat, Text.PlainText)
        compare(inSized.effectiveHorizontalAlignment, Text.AlignRight)
        // A column without a width takes its widest text; no text is squeezed.
        fuzzyCompare(bySize.width, longText.implicitWidth, 1)
        compare(shortText.width, bySize.width)
        compare(shortText.lineCount, 1)
        compare(longText.lineCount, 1)
        fuzzyCompare(inRow.width, inRow.implicitWidth, 0.5)
    }

    function test_markupIsShownAsTyped() {
        inSized.text = "<b>x</b>"
        compare(inSized.text, "<b>x</b>")
        verify(inSized.contentWidth > 30, "the tags take room: they are shown")
    }
}
