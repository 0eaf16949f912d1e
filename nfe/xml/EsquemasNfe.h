#pragma once
// The layout 4.00 schema package: the folder the installation names (setting "PastaEsquemasNFe",
// defaulting to the copy installed beside the program), loaded once and kept.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nfe {

// The folder of the package in use.
QString PastaDosEsquemasNfe();
// Tests and the installation point it elsewhere; empty puts the default back.
void DefinirPastaDosEsquemasNfe(const QString &pasta);

// Validates a document against one entry schema of the package ("nfe_v4.00.xsd" for one
// invoice); the errors, one per line with its line number; empty when valid. Raises
// std::runtime_error when the package cannot be read.
QStringList ValidarContraEsquema(const QByteArray &xml, const QString &esquema = QStringLiteral("nfe_v4.00.xsd"));

// The same against a schema file of its own path (the CT-e's, the events'), parsed once.
QStringList ValidarContraArquivoDeEsquema(const QByteArray &xml, const QString &arquivo);

// An invoice as the builder writes it, before its signature: validated with a placeholder of the
// signature's shape, so every group the builder writes is checked against the package.
QStringList ValidarNfeNaoAssinada(const QByteArray &xml);

} // namespace nfe
