/*
 * Registers the demo dashboard: five PNG pictures and one AVI clip, generated once per process and
 * served as GET routes under /media/, plus the index and notifications actions of dashboard.php.
 * index looks up the account from the bearer token, copies its user object and builds slides, news
 * and messages whose media addresses are the server's base address joined to those route paths, so
 * the links lead back to the routes registered here. Shortcuts, stats and the unread count come
 * from one of three fixed sets chosen by the user's is_deputy and is_teacher flags, deputy first.
 * notifications chooses its list by is_deputy alone. Neither action refuses a missing or unknown
 * token; both then answer with the student content.
 */
#include "demo/demo.h"
#include "media.h"

// dashboard.php of the demo school: the home page of the signed-in account
// with its slides, news, school messages, shortcuts and notifications, and
// the pictures and the short clip those point at (GET /media/...).
namespace velk::school::demo
{

namespace
{

// What a school sends its deputy: the running of the school (discipline,
// attendance, the staff, the grade reports) rather than one student's work.
Json deputyShortcuts()
{
    // Each shortcut has key, title, subtitle, icon, type and page. Type is "native", "web" or
    // "tab", and only web entries name a page; the others leave it empty. Eight entries, as in the
    // student set; the teacher set has seven.
    return Json::array({
        { { "key", "disciplinary" }, { "title", "انضباطی" }, { "subtitle", "پرونده‌های انضباطی" }, { "icon", "disciplinary" },
            { "type", "native" }, { "page", "" } },
        { { "key", "attendance_report" }, { "title", "گزارش حضور" }, { "subtitle", "غیبت و تاخیر امروز" }, { "icon", "attendance" }, { "type", "web" },
            { "page", "attendance_report.php" } },
        { { "key", "grades_report" }, { "title", "گزارش نمرات" }, { "subtitle", "معدل کلاس‌ها و پایه‌ها" }, { "icon", "grades" },
            { "type", "web" }, { "page", "grades_report.php" } },
        { { "key", "staff" }, { "title", "دبیران" }, { "subtitle", "برنامه و حضور دبیران" }, { "icon", "staff" }, { "type", "web" }, { "page", "staff.php" } },
        { { "key", "online_class" }, { "title", "کلاس آنلاین" }, { "subtitle", "کلاس‌های زنده مدرسه" }, { "icon", "online_class" },
            { "type", "web" }, { "page", "online_class.php" } },
        { { "key", "quiz" }, { "title", "آزمون آنلاین" }, { "subtitle", "برنامه و نتایج آزمون‌ها" }, { "icon", "quiz" }, { "type", "web" },
            { "page", "quiz.php" } },
        { { "key", "sms" }, { "title", "پیامک اولیا" }, { "subtitle", "اطلاع‌رسانی به خانواده‌ها" }, { "icon", "sms" },
            { "type", "web" }, { "page", "sms.php" } },
        { { "key", "chat" }, { "title", "گفتگوها" }, { "subtitle", "پیام با دبیران و اولیا" }, { "icon", "chat" }, { "type", "tab" }, { "page", "" } },
    });
}

// Values are strings, not numbers, in this set as in the teacher and student sets below.
Json deputyStats()
{
    return Json::array({ { { "label", "دانش‌آموزان" }, { "value", "486" } }, { { "label", "غایبان امروز" }, { "value", "17" } },
        { { "label", "موارد انضباطی هفته" }, { "value", "6" } }, { { "label", "دبیران حاضر" }, { "value", "28" } } });
}

// Same fields as the common list in notifications (title, text, kind, date, ago); text and ago may
// be empty, as in the reminder entry.
Json deputyNotifications()
{
    return Json::array({
        { { "title", "گزارش غیبت امروز" },
            { "text", "۱۷ دانش‌آموز امروز غایب هستند؛ غیبت ۵ نفر هنوز موجه نشده است." },
            { "kind", "attendance" }, { "date", "1403/08/06" }, { "ago", "۱ ساعت پیش" } },
        { { "title", "مورد انضباطی جدید" }, { "text", "برای یک دانش‌آموز کلاس هشتم ب مورد انضباطی ثبت شد." },
            { "kind", "disciplinary" }, { "date", "1403/08/05" }, { "ago", "دیروز" } },
        { { "title", "ثبت نمرات میان‌نوبت" },
            { "text", "۴ دبیر هنوز نمرات میان‌نوبت را ثبت نکرده‌اند." }, { "kind", "grade" }, { "date", "1403/08/04" },
            { "ago", "۲ روز پیش" } },
        { { "title", "خبر منتشر شد" }, { "text", "برنامه امتحانات میان‌نوبت در صفحه مدرسه منتشر شد." },
            { "kind", "news" }, { "date", "1403/08/06" }, { "ago", "امروز" } },
        { { "title", "جلسه شورای دبیران" }, { "text", "" }, { "kind", "reminder" }, { "date", "1403/08/08" }, { "ago", "" } },
    });
}

} // namespace

// state is used only to find the account behind a token. The server is captured by reference in
// index, so it must outlive the handler.
void registerDashboard(SchoolServer &server, const std::shared_ptr<DemoState> &state)
{
    const QString script = QStringLiteral("dashboard.php");

    // A route path and three colour names in "#RRGGBB" form, handed to pngPicture in this order.
    struct Picture {
        const char *path;
        const char *from;
        const char *to;
        const char *accent;
    };
    // The position of each entry is its link to drawn: drawn[i] holds the picture made from
    // pictures[i], so both are built from this one array.
    static const Picture pictures[] = {
        { "/media/slide-olympiad.png", "#4F46E5", "#8B5CF6", "#4F46E5" },
        { "/media/slide-library.png", "#0EA5E9", "#22C55E", "#0E7490" },
        { "/media/slide-exhibition.png", "#F97316", "#F43F5E", "#C2410C" },
        { "/media/news-camp.png", "#10B981", "#84CC16", "#047857" },
        { "/media/exam-schedule.png", "#1D4ED8", "#38BDF8", "#1E3A8A" },
    };
    // Made once per process: every demo server serves the same files.
    static const std::vector<QByteArray> drawn = [] {
        // The lambda runs once, when the static is first initialised, and produces one 800 by 450
        // picture per entry in array order.
        std::vector<QByteArray> out;
        for (const Picture &p : pictures)
            out.push_back(pngPicture(800, 450, QColor(QLatin1String(p.from)), QColor(QLatin1String(p.to)), QColor(QLatin1String(p.accent))));
        return out;
    }();
    // Each route gets its picture by the shared index; all five are served with the same content
    // type and ranges.
    for (size_t i = 0; i < std::size(pictures); ++i) {
        // Pictures do not change: the client's cache may keep them a day.
        server.setGet(
            QString::fromLatin1(pictures[i].path), Reply::raw(200, "image/png", drawn[i]).header("Cache-Control", "public, max-age=86400").withRanges());
    }
    // Same generator and arguments as the classroom's video attachment, but held in its own static
    // copy.
    static const QByteArray clip = aviClip(128, 72, 30, 10);
    // Served as a web server serves a file: by byte ranges when asked.
    server.setGet(QStringLiteral("/media/principal-welcome.avi"), Reply::raw(200, "video/x-msvideo", clip).withRanges());

    server.setHandler(script, QStringLiteral("index"), [state, &server](const RecordedRequest &r) {
        const Account *account = state->accountForToken(r.bearerToken());
        // With no valid token the user is an empty object, so both flags read false, the student
        // sets are used and fullname is empty.
        Json user = account ? account->user : Json::object();
        // The dashboard names the school inside the user, as the real server does.
        user["school_name"] = "دبیرستان دخترانه فرزانگان";
        // A user without the key counts as not a teacher.
        const bool teacher = user.value("is_teacher", false);
        // A deputy runs the school: the staff's shortcuts and figures, not a student's.
        const bool deputy = user.value("is_deputy", false);
        const std::string base = server.baseUrl().toString().toStdString();
        // One leading slash is dropped before joining, so the route "/media/slide-olympiad.png"
        // becomes base + "media/slide-olympiad.png" and its address matches the registered route;
        // a path without a slash is appended unchanged.
        const auto media = [&](const char *path) { return base + (path[0] == '/' ? path + 1 : path); };

        // The first three slides point at registered pictures; the last carries an outside link
        // and no image.
        Json slider = Json::array({
            { { "title", "المپیاد علمی درون‌مدرسه‌ای؛ ثبت‌نام تا ۲۰ آبان" },
                { "text",
                    "دانش‌آموزان پایه‌های هفتم تا نهم می‌توانند تا ۲۰ آبان در المپیاد ریاضی، علوم و ادبیات ثبت‌نام کنند. آزمون مرحله اول روز پنجشنبه ۲۴ آبان در سالن اجتماعات برگزار می‌شود." },
                { "image", media("/media/slide-olympiad.png") }, { "link", "" }, { "date", "1403/08/05" }, { "ago", "۲ روز پیش" } },
            { { "title", "کتابخانه مدرسه از این هفته تا ساعت ۱۶ باز است" },
                { "text",
                    "به درخواست دانش‌آموزان، کتابخانه از شنبه تا چهارشنبه تا ساعت ۱۶ باز است و امانت کتاب با کارت دانش‌آموزی انجام می‌شود." },
                { "image", media("/media/slide-library.png") }, { "link", "" }, { "date", "1403/08/03" }, { "ago", "۴ روز پیش" } },
            { { "title", "نمایشگاه دستاوردهای پژوهشی دانش‌آموزان" },
                { "text",
                    "نمایشگاه طرح‌های پژوهشی و کاردستی‌های دانش‌آموزان از ۱۵ تا ۱۷ آبان در راهروی طبقه اول برپاست. بازدید اولیا آزاد است." },
                { "image", media("/media/slide-exhibition.png") }, { "link", "" }, { "date", "1403/08/01" }, { "ago", "یک هفته پیش" } },
            // The school's own promotion of its page: the client leaves it out.
            { { "title", "صفحه اینستاگرام مدرسه را دنبال کنید" }, { "text", "" }, { "image", "" }, { "link", "https://instagram.com/farzanegan_school" },
                { "date", "1403/07/28" }, { "ago", "" } },
        });
        // Only the first two items have pictures. The first item's link is built from the base and
        // padded with two spaces on each side, unlike every other link here; items with empty text
        // or ago are kept as they are.
        Json news = Json::array({
            { { "title", "برنامه امتحانات میان‌نوبت آبان ماه اعلام شد" },
                { "text",
                    "برنامه امتحانات میان‌نوبت همه پایه‌ها در بخش پیام‌ها قرار گرفت. امتحانات از شنبه ۱۹ آبان آغاز می‌شود و هر روز ساعت ۸ صبح است." },
                { "image", media("/media/exam-schedule.png") }, { "link", "  " + base + "news.php?id=214  " }, { "date", "1403/08/06" }, { "ago", "امروز" } },
            { { "title", "اردوی علمی بازدید از موزه علوم و فناوری" },
                { "text",
                    "اردوی یک‌روزه پایه هشتم روز سه‌شنبه ۲۲ آبان برگزار می‌شود. فرم رضایت‌نامه را تا یکشنبه به دفتر معاونت تحویل دهید." },
                { "image", media("/media/news-camp.png") }, { "link", "" }, { "date", "1403/08/04" }, { "ago", "۳ روز پیش" } },
            { { "title", "جلسه انجمن اولیا و مربیان" },
                { "text",
                    "نخستین جلسه انجمن اولیا و مربیان پنجشنبه ۱۷ آبان ساعت ۱۰ در سالن اجتماعات برگزار می‌شود." },
                { "image", "" }, { "link", "" }, { "date", "1403/08/02" }, { "ago", "۵ روز پیش" } },
            { { "title", "آغاز کلاس‌های تقویتی ریاضی و زبان انگلیسی" }, { "text", "" }, { "image", "" }, { "link", "" },
                { "date", "1403/07/29" }, { "ago", "" } },
            { { "title", "راهنمای نصب نسخه جدید برنامه مدرسه" }, { "text", "راهنمای گام‌به‌گام نصب نسخه جدید." }, { "image", "" },
                { "link", "" }, { "date", "1403/07/27" }, { "ago", "۱۰ روز پیش" } },
            { { "title", "برگزیدگان مسابقه کتاب‌خوانی مهر ماه" },
                { "text",
                    "نام برگزیدگان مسابقه کتاب‌خوانی مهر ماه روی تابلوی اعلانات نصب شد. جوایز در مراسم صبحگاه شنبه اهدا می‌شود." },
                { "image", "" }, { "link", "" }, { "date", "1403/07/25" }, { "ago", "۱۲ روز پیش" } },
            { { "title", "پیوستن به کانال اینستا مدرسه" }, { "text", "" }, { "image", "" }, { "link", "" }, { "date", "1403/07/20" }, { "ago", "" } },
        });
        // The media field names what link holds: "video" points at the clip route, "image" at a
        // picture route, "link" at a page under the base, and an empty value goes with an empty
        // link. Tone takes info, warning, danger or success.
        Json messages = Json::array({
            { { "title", "پیام مدیر مدرسه به مناسبت آغاز نیمسال" },
                { "text",
                    "دانش‌آموزان عزیز و اولیای گرامی، ضمن خوشامد به نیمسال جدید، از همراهی شما در برگزاری منظم کلاس‌ها سپاسگزاریم. پیام ویدیویی مدیر مدرسه را ببینید و در صورت هرگونه پرسش با دفتر معاونت در تماس باشید. برنامه هفتگی کلاس‌ها و ساعت حضور مشاوران نیز در بخش سامانه‌ها در دسترس است." },
                { "link", media("/media/principal-welcome.avi") }, { "media", "video" }, { "tone", "info" }, { "date", "1403/08/06" } },
            { { "title", "برنامه امتحانات میان‌نوبت" },
                { "text", "برنامه امتحانات هر پایه در تصویر زیر آمده است. لطفاً آن را با دقت ببینید." }, { "link", media("/media/exam-schedule.png") },
                { "media", "image" }, { "tone", "warning" }, { "date", "1403/08/05" } },
            { { "title", "مهلت پرداخت شهریه نوبت دوم" },
                { "text",
                    "مهلت پرداخت قسط دوم شهریه تا پایان آبان است. پرداخت از درگاه مدرسه امکان‌پذیر است." },
                { "link", base + "payment.php" }, { "media", "link" }, { "tone", "danger" }, { "date", "1403/08/01" } },
            { { "title", "ثبت نمرات مستمر مهر ماه انجام شد" },
                { "text", "نمرات مستمر مهر ماه همه درس‌ها ثبت شده و در بخش نمرات قابل مشاهده است." },
                { "link", "" }, { "media", "" }, { "tone", "success" }, { "date", "1403/07/30" } },
            { { "title", "مسابقه عکاسی" },
                { "text", "عکس‌های خود را در صفحه اینستاگرام مدرسه به اشتراک بگذارید." }, { "link", "" },
                { "media", "" }, { "tone", "info" }, { "date", "1403/07/26" } },
        });
        // Deputy is tested first, so a user with both flags gets the deputy set; only users with
        // neither flag get the student set (eight entries, with a library shortcut the others
        // lack).
        Json shortcuts = deputy ? deputyShortcuts()
            : teacher
            ? Json::array({
                { { "key", "grades" }, { "title", "ثبت نمرات" }, { "subtitle", "نمره‌دهی کلاس‌ها" }, { "icon", "grades" },
                    { "type", "native" }, { "page", "" } },
                { { "key", "attendance" }, { "title", "حضور و غیاب" }, { "subtitle", "ثبت وضعیت جلسه" }, { "icon", "attendance" }, { "type", "native" },
                    { "page", "" } },
                { { "key", "disciplinary" }, { "title", "انضباطی" }, { "subtitle", "موارد انضباطی" }, { "icon", "disciplinary" }, { "type", "native" },
                    { "page", "" } },
                { { "key", "virtual_class" }, { "title", "کلاس مجازی" }, { "subtitle", "محتوا و تکالیف" }, { "icon", "virtual_class" }, { "type", "native" },
                    { "page", "" } },
                { { "key", "online_class" }, { "title", "کلاس آنلاین" }, { "subtitle", "ورود به کلاس زنده" }, { "icon", "online_class" }, { "type", "web" },
                    { "page", "online_class.php" } },
                { { "key", "quiz" }, { "title", "آزمون آنلاین" }, { "subtitle", "طراحی و نتایج" }, { "icon", "quiz" }, { "type", "web" },
                    { "page", "quiz.php" } },
                { { "key", "chat" }, { "title", "گفتگوها" }, { "subtitle", "پیام با دانش‌آموزان" }, { "icon", "chat" }, { "type", "tab" },
                    { "page", "" } },
            })
            : Json::array({
                { { "key", "grades" }, { "title", "کارنامه و نمرات" }, { "subtitle", "نمرات و معدل" }, { "icon", "grades" }, { "type", "native" },
                    { "page", "" } },
                { { "key", "attendance" }, { "title", "حضور و غیاب" }, { "subtitle", "غیبت‌ها و تاخیرها" }, { "icon", "attendance" },
                    { "type", "native" }, { "page", "" } },
                { { "key", "disciplinary" }, { "title", "انضباطی" }, { "subtitle", "تشویق و تذکر" }, { "icon", "disciplinary" }, { "type", "native" },
                    { "page", "" } },
                { { "key", "virtual_class" }, { "title", "کلاس مجازی" }, { "subtitle", "محتوا و تکالیف" }, { "icon", "virtual_class" }, { "type", "native" },
                    { "page", "" } },
                { { "key", "online_class" }, { "title", "کلاس آنلاین" }, { "subtitle", "کلاس‌های زنده امروز" }, { "icon", "online_class" },
                    { "type", "web" }, { "page", "online_class.php" } },
                { { "key", "quiz" }, { "title", "آزمون آنلاین" }, { "subtitle", "آزمون‌های پیش رو" }, { "icon", "quiz" }, { "type", "web" },
                    { "page", "quiz.php" } },
                { { "key", "library" }, { "title", "کتابخانه" }, { "subtitle", "امانت و رزرو کتاب" }, { "icon", "library" }, { "type", "web" },
                    { "page", "library.php" } },
                { { "key", "chat" }, { "title", "گفتگوها" }, { "subtitle", "پیام با دبیران" }, { "icon", "chat" }, { "type", "tab" }, { "page", "" } },
            });
        // Same precedence as the shortcuts: four deputy figures, three teacher figures, four
        // student figures.
        Json stats = deputy ? deputyStats()
            : teacher
            ? Json::array({ { { "label", "کلاس‌های امروز" }, { "value", "4" } }, { { "label", "دانش‌آموزان" }, { "value", "112" } },
                { { "label", "نمرات ثبت‌شده این هفته" }, { "value", "38" } } })
            : Json::array({ { { "label", "معدل کل" }, { "value", "17.85" } }, { { "label", "غیبت" }, { "value", "2" } },
                { { "label", "تکالیف باز" }, { "value", "3" } }, { { "label", "تشویقی" }, { "value", "5" } } });
        // The school name goes out twice, inside user and at the top level. The unread count is
        // fixed per role (3, 2 or 4), not counted from the notifications lists, which hold five
        // items each.
        return Reply::ok(
            { { "user", user }, { "greeting", "روز بخیر" }, { "fullname", user.value("fullname", "") }, { "school_name", "دبیرستان دخترانه فرزانگان" },
                { "slider", slider }, { "news", news }, { "messages", messages }, { "shortcuts", shortcuts }, { "stats", stats },
                { "unread_notifications",
                    deputy        ? 3
                        : teacher ? 2
                                  : 4 } });
    });
    // Only is_deputy changes the answer: teachers, students and requests without a valid token all
    // get the common list, and the reply is always ok.
    server.setHandler(script, QStringLiteral("notifications"), [state](const RecordedRequest &r) {
        const Account *account = state->accountForToken(r.bearerToken());
        if (account && account->user.value("is_deputy", false))
            return Reply::ok({ { "items", deputyNotifications() } });
        return Reply::ok({ { "items",
            Json::array({
                { { "title", "نمره جدید ثبت شد" }, { "text", "نمره میان‌نوبت ریاضی: ۱۸٫۵ از ۲۰" }, { "kind", "grade" },
                    { "date", "1403/08/06" }, { "ago", "۲ ساعت پیش" } },
                { { "title", "ثبت تاخیر" }, { "text", "تاخیر ۱۰ دقیقه‌ای در زنگ اول درس علوم ثبت شد." },
                    { "kind", "attendance" }, { "date", "1403/08/05" }, { "ago", "دیروز" } },
                { { "title", "تذکر انضباطی" }, { "text", "همراه نداشتن کارت دانش‌آموزی" }, { "kind", "disciplinary" },
                    { "date", "1403/08/03" }, { "ago", "۳ روز پیش" } },
                { { "title", "خبر جدید مدرسه" }, { "text", "برنامه امتحانات میان‌نوبت منتشر شد." }, { "kind", "news" },
                    { "date", "1403/08/06" }, { "ago", "امروز" } },
                { { "title", "یادآوری جلسه اولیا" }, { "text", "" }, { "kind", "reminder" }, { "date", "1403/08/02" }, { "ago", "" } },
            }) } });
    });
}

} // namespace velk::school::demo
