// softland-devserver: serves what the game's online services ask for, on this machine only by default:
// the tuning document (with an ETag, so unchanged refetches get a 304), the ad unit documents and their
// creatives from a folder, and a tracking endpoint that prints every analytics hit and app activation.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Options
{
    std::string bind = "127.0.0.1";
    int port = 8080;
    std::string tuning = SOFTLAND_DEVSERVER_TUNING;
    std::string ads = std::string(SOFTLAND_SOURCE_ASSETS) + "/ads";
};

std::mutex g_PrintMutex;

void Print(const std::string& line)
{
    // Handlers run on several threads; whole lines keep the output readable.
    std::lock_guard lock(g_PrintMutex);
    std::cout << line << std::endl;
}

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Etag(const std::string& body)
{
    return "\"" + std::to_string(std::hash<std::string>{}(body)) + "\"";
}

std::string Usage()
{
    return "Usage: softland-devserver [--bind ADDRESS] [--port N] [--tuning FILE] [--ads DIR]\n"
           "  --bind ADDRESS  address to listen on (default 127.0.0.1: this machine only)\n"
           "  --port N        port (default 8080; 0 picks a free one)\n"
           "  --tuning FILE   the tuning document served at /tuning.json (read again at every request)\n"
           "  --ads DIR       folder served under /ads/ (default: the game's assets/ads)\n";
}

std::string ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h")
            return "help";
        if (i + 1 == argc)
            return argument + " needs a value";
        const std::string value = argv[++i];
        if (argument == "--bind")
            options.bind = value;
        else if (argument == "--tuning")
            options.tuning = value;
        else if (argument == "--ads")
            options.ads = value;
        else if (argument == "--port")
        {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.port);
            if (error != std::errc() || end != value.data() + value.size() || options.port < 0 ||
                options.port > 65535)
                return "--port needs a number from 0 to 65535, not '" + value + "'";
        }
        else
            return "unknown argument '" + argument + "'";
    }
    return {};
}

void ServeTuning(httplib::Server& server, const Options& options)
{
    server.Get("/tuning.json",
               [&options](const httplib::Request& request, httplib::Response& response)
               {
                   const std::optional<std::string> body = ReadFile(options.tuning);
                   if (!body)
                   {
                       Print("tuning: cannot read " + options.tuning);
                       response.status = 404;
                       return;
                   }
                   const std::string etag = Etag(*body);
                   response.set_header("ETag", etag);
                   if (request.get_header_value("If-None-Match") == etag)
                   {
                       Print("tuning: unchanged (304)");
                       response.status = 304;
                       return;
                   }
                   Print("tuning: served " + options.tuning);
                   response.set_content(*body, "application/json");
               });
}

void PrintHits(const std::string& body)
{
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_object() && json.contains("requests") && json["requests"].is_array())
    {
        for (const nlohmann::json& hit : json["requests"])
            Print("hit: " + (hit.is_string() ? hit.get<std::string>() : hit.dump()));
        return;
    }
    Print("hit: ?" + body);
}

void ServeTracking(httplib::Server& server)
{
    server.Get("/matomo.php",
               [](const httplib::Request& request, httplib::Response& response)
               {
                   std::string query;
                   for (const auto& [name, value] : request.params)
                       query += (query.empty() ? "?" : "&") + name + "=" + value;
                   Print("hit: " + query);
                   response.status = 204;
               });
    server.Post("/matomo.php",
                [](const httplib::Request& request, httplib::Response& response)
                {
                    PrintHits(request.body);
                    response.status = 204;
                });
    server.Post("/social",
                [](const httplib::Request& request, httplib::Response& response)
                {
                    Print("social: " + request.body);
                    response.status = 204;
                });
}
// The browser version's page runs on another origin than this server: every answer allows it, the ETag
// can be read (the tuning's 304s need it), and the preflights that the JSON POSTs and the If-None-Match
// GET cause are answered.
void AllowPages(httplib::Server& server)
{
    server.set_default_headers({{"Access-Control-Allow-Origin", "*"},
                                {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
                                {"Access-Control-Allow-Headers", "Content-Type, If-None-Match"},
                                {"Access-Control-Expose-Headers", "ETag"},
                                {"Access-Control-Max-Age", "600"}});
    server.Options(".*", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    const std::string error = ParseOptions(argc, argv, options);
    if (error == "help")
    {
        std::cout << Usage();
        return 0;
    }
    if (!error.empty())
    {
        std::cerr << "softland-devserver: " << error << "\n" << Usage();
        return 2;
    }

    httplib::Server server;
    AllowPages(server);
    ServeTuning(server, options);
    ServeTracking(server);
    const bool adsServed =
        std::filesystem::is_directory(options.ads) && server.set_mount_point("/ads", options.ads);
    // The house adverts' pictures are rasterised at build time, beside the other pictures.
    const std::string adPictures = std::string(SOFTLAND_BUILT_PICTURES) + "/1x";
    if (adsServed && std::filesystem::is_directory(adPictures))
        server.set_mount_point("/ads", adPictures);

    const int port = options.port == 0 ? server.bind_to_any_port(options.bind) : options.port;
    if (options.port != 0 && !server.bind_to_port(options.bind, port))
    {
        std::cerr << "softland-devserver: cannot listen on " << options.bind << ":" << port << "\n";
        return 1;
    }
    if (port <= 0)
    {
        std::cerr << "softland-devserver: cannot listen on " << options.bind << "\n";
        return 1;
    }
    const std::string base = "http://" + options.bind + ":" + std::to_string(port);
    Print("softland-devserver on " + base);
    Print("  tuning:    " + base + "/tuning.json (" + options.tuning + ")");
    Print("  tracking:  " + base + "/matomo.php and " + base + "/social");
    Print(adsServed ? "  ads:       " + base + "/ads/ (" + options.ads + ")"
                    : "  ads:       none (" + options.ads + " is not a folder)");
    Print("Play against it: softland --remote-config " + base + "/tuning.json --analytics " + base +
          "/matomo.php --social " + base + "/social --ads " + base + "/ads/");
    return server.listen_after_bind() ? 0 : 1;
}
