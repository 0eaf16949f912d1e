#pragma once
// The hostile texts of tests/support/TextosHostis.txt, read with their escapes resolved.
#include <QString>
#include <vector>

namespace testsupport {

struct TextoHostil {
    QString texto;
    QString escrito;   // the line as the file writes it, to name the text in a failure
    int linha = 0;     // of the file
};

// Every text of the file; raises std::runtime_error when the file cannot be read or a line
// has an unknown escape.
std::vector<TextoHostil> TextosHostis();

// The text with its control characters and surrogates written as \uHHHH, for messages.
QString Legivel(const QString &texto, int limite = 120);

}
