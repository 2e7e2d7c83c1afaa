/*
 * Supplies each writer's head literals and writes the head lines they share. The literals differ
 * only in tag case, in whether "#" comes before the body colour, and in a closing <HR> for the
 * flash report.
 */
#include "html/page_head.h"

#include "html/page_colours.h"
#include "html/page_writer.h"

using namespace Qt::StringLiterals;

namespace html {

HeadLiterals HeadLiterals::scoreSheet()
{
    return {u"<BODY bgcolor=#"_s, u"<CENTER><H1><font color="_s, u"</font></H1></Center>"_s};
}

HeadLiterals HeadLiterals::seasonResults()
{
    // Unlike every other writer, this one writes the background number without "#".
    return {u"<BODY bgcolor="_s, u"<CENTER><H1><font color="_s, u"</FONT></H1></Center>"_s};
}

HeadLiterals HeadLiterals::personal()
{
    return {u"<BODY bgcolor=#"_s, u"<CENTER><H1><font color="_s, u"</font></H1></Center>"_s};
}

HeadLiterals HeadLiterals::scoreCard()
{
    return {u"<BODY bgcolor=#"_s, u"<CENTER><H1><font color="_s, u"</FONT></H1></Center>"_s};
}

HeadLiterals HeadLiterals::sokuho()
{
    return {u"<BODY bgcolor=#"_s, u"<center><H1><font color="_s, u"</font></H1></Center><HR>"_s};
}

void writePageHead(PageWriter &w, const HeadLiterals &literals, const PageColours &colours,
                   const QString &title, const QString &heading, const QDateTime &now)
{
    w.line(u"<!--Pinora-->"_s);
    // The date is written month-day-year, then two blanks, then the 24-hour time.
    w.line(u"<!--"_s + now.toString(u"MM-dd-yyyy"_s) + u"  "_s + now.toString(u"HH:mm:ss"_s) + u"-->"_s);
    w.line(u"<HTML><HEAD>"_s);
    w.line(u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html;CHARSET=x-sjis\">"_s);
    w.line(u"<TITLE>"_s);
    w.line(title);
    w.line(u"</TITLE>"_s);
    w.line(u"</HEAD>"_s);
    // Each colour is appended directly after its literal, so the literal alone decides whether "#"
    // precedes it.
    w.line(literals.bodyOpen + colours.all_back + u">"_s);
    w.line(literals.headingOpen + colours.all_fore + u">"_s);
    // The heading is written unescaped, so any markup in it reaches the page.
    w.line(heading);
    w.line(literals.headingClose);
}

} // namespace html
