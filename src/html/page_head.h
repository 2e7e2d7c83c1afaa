#pragma once

#include <QDateTime>
#include <QString>

namespace html {

class PageWriter;
struct PageColours;

// The literals of one writer's page head: the body tag's opening (the page
// background follows it), the heading's opening (the heading colour follows
// it) and the heading's closing.
struct HeadLiterals {
    QString bodyOpen;
    QString headingOpen;
    QString headingClose;

    static HeadLiterals scoreSheet();     // score sheet page
    static HeadLiterals seasonResults();  // season results page (body colour without "#")
    static HeadLiterals personal();       // personal results page
    static HeadLiterals scoreCard();      // score card page
    static HeadLiterals sokuho();         // match flash report (heading closed with <HR>)
};

// The lines from "<!--Pinora-->" to the heading's closing: the date line
// "<!--mm-dd-yyyy  hh:mm:ss-->", the head with the x-sjis META and the
// TITLE (title as typed), the body tag with the page background, and the
// H1 heading (heading as typed) in the heading colour.
void writePageHead(PageWriter &w, const HeadLiterals &literals, const PageColours &colours,
                   const QString &title, const QString &heading, const QDateTime &now);

} // namespace html
