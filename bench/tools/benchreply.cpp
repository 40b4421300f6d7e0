// The 1 MB reply: a dashboard with many items, served by the local school
// server in this process, through ApiClient (transfer, JSON decoding, the
// judging of the reply) and then the readers into the dashboard's records.
// Prints one JSON object with the times per reply in milliseconds.
//
//   velk_bench_reply [--runs N] [--seconds S]
#include "core/network/apiclient.h"
#include "models/dashboard.h"
#include "schoolserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <QCoroTask>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using velk::Json;

namespace
{

// About 1 MiB of JSON as the server would send it: Persian titles and
// texts, dates and links, in every list of the dashboard.
Json bigDashboard(std::size_t targetBytes)
{
    const std::string text
        = "جلسه اولیا و مربیان پنجشنبه ساعت ۱۰ در سالن اجتماعات مدرسه برگزار می‌شود؛ حضور همه اولیا الزامی است.";
    Json news = Json::array(), slider = Json::array(), messages = Json::array(), shortcuts = Json::array(), stats = Json::array();
    Json data;
    for (int i = 0;; ++i) {
        const std::string n = std::to_string(i);
        news.push_back({ { "title", "خبر شماره " + n }, { "text", text }, { "image", "https://school.example/img/" + n + ".jpg" },
            { "link", "https://school.example/news/" + n }, { "date", "1403/07/01" }, { "ago", "۳ روز پیش" } });
        messages.push_back({ { "title", "پیام " + n }, { "text", text }, { "link", i % 3 ? "" : "https://school.example/v/" + n + ".mp4" }, { "media", "" },
            { "tone", i % 2 ? "info" : "warning" }, { "date", "1403/07/12" } });
        if (i % 4 == 0) {
            slider.push_back(news.back());
            shortcuts.push_back({ { "key", "grades" }, { "title", "نمره‌ها " + n }, { "subtitle", "کارنامه" }, { "icon", "grade" },
                { "type", i % 8 ? "native" : "web" }, { "page", "grades.php" }, { "url", "" } });
            stats.push_back({ { "label", "معدل " + n }, { "value", i % 5 ? Json("17.6") : Json(nullptr) } });
        }
        if (i % 64 == 0) {
            data = { { "user", { { "fullname", "سارا محمدی" }, { "school_name", "دبستان دخترانه نمونه" } } }, { "greeting", "روز بخیر" },
                { "fullname", "سارا محمدی" }, { "school_name", "دبستان دخترانه نمونه" }, { "slider", slider }, { "news", news }, { "messages", messages },
                { "shortcuts", shortcuts }, { "stats", stats }, { "unread_notifications", 2 } };
            if (Json { { "success", true }, { "data", data } }.dump().size() >= targetBytes)
                return data;
        }
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int runs = 30;
    double seconds = 20;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--seconds"))
            seconds = args[i + 1].toDouble();
    }

    velk::school::SchoolServer server;
    QString error;
    if (!server.start(0, false, &error)) {
        std::fprintf(stderr, "bench: the school server did not start: %s\n", qPrintable(error));
        return 1;
    }
    const Json data = bigDashboard(1 << 20);
    const std::string body = Json { { "success", true }, { "data", data } }.dump();
    const std::size_t bytes = body.size();
    server.setReply(QStringLiteral("dashboard.php"), QStringLiteral("index"), velk::school::Reply::ok(data));

    velk::ApiClient api(nullptr, server.apiBase(), velk::ApiTimeouts {});
    std::vector<double> total, call, read, decode;
    std::size_t items = 0;
    QElapsedTimer budget;
    budget.start();
    // Two replies warm the connection and the allocator; then up to `runs`
    // within the time budget.
    for (int i = 0; i < runs + 2 && budget.elapsed() < seconds * 1000; ++i) {
        velk::CallOptions options;
        options.auth = false;
        QElapsedTimer clock;
        clock.start();
        const Json reply = QCoro::waitFor(api.call(QStringLiteral("dashboard.php"), QStringLiteral("index"), options));
        const qint64 afterCall = clock.nsecsElapsed();
        const velk::DashboardData dashboard = velk::DashboardData::fromJson(reply);
        const qint64 afterRead = clock.nsecsElapsed();
        items = dashboard.news.size() + dashboard.slider.size() + dashboard.messages.size() + dashboard.shortcuts.size() + dashboard.stats.size();
        if (i < 2)
            continue;
        call.push_back(afterCall / 1e6);
        read.push_back((afterRead - afterCall) / 1e6);
        total.push_back(afterRead / 1e6);
        // The JSON decoding alone, for the share of the transfer time that
        // is the client's own work rather than the socket's and the server's.
        QElapsedTimer parse;
        parse.start();
        const Json decoded = Json::parse(body);
        decode.push_back(parse.nsecsElapsed() / 1e6);
        if (!decoded.is_object())
            return 1;
    }
    if (total.empty()) {
        std::fprintf(stderr, "bench: no reply measured within %.0f s\n", seconds);
        return 1;
    }
    auto stat = [](const std::vector<double> &v) {
        return QStringLiteral("{\"median\": %1, \"min\": %2, \"max\": %3}")
            .arg(median(v), 0, 'f', 3)
            .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 3)
            .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 3);
    };
    std::printf("{\"reply_bytes\": %zu, \"items\": %zu, \"runs\": %zu, \"total_ms\": %s, \"api_call_ms\": %s, \"readers_ms\": %s, \"json_decode_ms\": %s}\n",
        bytes, items, total.size(), qPrintable(stat(total)), qPrintable(stat(call)), qPrintable(stat(read)), qPrintable(stat(decode)));
    return 0;
}
