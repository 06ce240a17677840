/*
 * Holds the score page's HTML as a constant and hands it out with CR LF line ends. The conversion
 * runs once, on the first request, and later requests get the same finished string.
 */
#include "scorepage/page_template.h"

#include <string_view>

namespace drovenkel {
namespace {

// The raw string needs no escapes for the quotes in the markup; only the closing parenthesis
// followed by html and a quote ends it. %Path% stands directly before each file name, so its value
// must end in a slash. The row marker sits inside the table under a heading of four columns, and
// the code marker sits before the form's end tag, so that fields put there belong to the form.
// Text filled in should be Latin-1 to match the declared charset.
constexpr std::string_view kTemplate = R"html(<html>
<head>
<title>Send Hiscores for %Game% | Quillby studios</title>
<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">
<style type="text/css">
body { background-color: #004369; margin: 0px; font-family: Verdana, Arial, sans-serif; font-size: 12px; }
#container { width: 761px; margin: 0px auto; background-color: #FFFFFF; text-align: left; }
#header { position: relative; height: 67px; background-image: url(%Path%header.jpg); }
#gamename { position: absolute; left: 570px; top: 40px; color: #FFFFFF; font-size: 20px; }
#main { background-image: url(%Path%header_part_3.jpg); background-repeat: no-repeat; padding: 0px 15px 15px 15px; }
#menu { height: 23px; background-image: url(%Path%line_background.gif); }
ul { list-style-image: url(%Path%star_1.gif); }
td { font-family: Verdana, Arial, sans-serif; font-size: 12px; }
#Comments { border: 1px solid #0067A3; width: 200px; }
</style>
</head>
<body>
<div id="container">
<div id="header"><div id="gamename">%Game%</div></div>
<div id="menu"><img src="%Path%header_part_2.jpg" width="123" height="23" alt=""></div>
<div id="main">
<form method="post" action="https://scores.quillby.example/hiscores/addscores.html?CODE=%GameMess%">
<table width="730" border="0" cellpadding="4" cellspacing="0">
<tr valign="top">
<td><img src="%Path%logo.jpg" width="214" height="155" alt=""><br>Developer: <b>Torvanmark</b><br>Publisher: <b>Quillby Studios</b></td>
<td><h2>Send Hiscores</h2>
<p>Post your best scores on our web site and show everybody how well you fight. The best of you climb the list of top players. Stay connected to the Internet and press the send button below.</p>
<input type="image" src="%Path%send.gif" alt="Send"></td>
<td width="180"><div style="background-image: url(%Path%header_top_best.gif); height: 30px; color: #FFFFFF; font-weight: bold; padding: 6px;">Top 5</div>
<ul>
<li><a href="https://www.quillby.example/games/cinderkeep.html">Cinder Keep</a></li>
<li><a href="https://www.quillby.example/games/marrowbay.html">Marrow Bay</a></li>
<li><a href="https://www.quillby.example/games/rustfield.html">Rustfield Rally</a></li>
<li><a href="https://www.quillby.example/games/tidewatch.html">Tidewatch</a></li>
<li><a href="https://www.quillby.example/games/quarrykings.html">Quarry Kings</a></li>
</ul>
<img src="%Path%leftbottomCorner.gif" alt=""><img src="%Path%bottomBlock.gif" alt=""><img src="%Path%rightbottomCorner.gif" alt=""></td>
</tr>
</table>
<table width="660" border="0" cellpadding="4" cellspacing="1" align="center">
<tr align="center" bgcolor="#ececec"><td><b>Name</b></td><td><b>Game mode</b></td><td><b>Scores</b></td><td><b>Comments</b></td></tr>
<!--- Insert Users and Scores -->
<tr><td colspan="4" align="right"><!--- Insert Codes --></form></td></tr>
</table>
</div>
</div>
</body>
</html>
)html";

// Puts a CR before each LF, so a line end in the input must be a bare LF: one that is CR LF
// already would come out as CR CR LF. The extra sixteenth reserved is only an estimate; the string
// grows if there are more lines.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

const std::string& PageTemplate() {
  // A local static is initialised once even when several threads call at the same time, and the
  // reference stays valid until the program's static objects are destroyed. It is const and
  // shared, so a caller that fills in placeholders has to work on a copy.
  static const std::string text = WithCrLf(kTemplate);
  return text;
}

}  // namespace drovenkel
