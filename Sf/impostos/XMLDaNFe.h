#pragma once
// The key of an NF-e read from its XML file (the note `NFe` or the authorised note `nfeProc`
// of the national layout), for the key dialog's "Importar XML".
#include <QByteArray>
#include <QString>

namespace sf {

struct ChaveDoXML {
    QString Chave;  // 44 digits when read
    QString Erro;   // why the file was refused; empty when the key was read
};

// The file's bytes: anything that is not an NF-e, or whose key is not 44 digits with its check
// digit, is refused with the reason. The parser reads no DTD, expands no entity and opens no
// network address.
ChaveDoXML LerChaveDoXMLDaNFe(const QByteArray &xml);
// The same for a file on disk, refused beyond a size no note reaches.
ChaveDoXML LerChaveDoArquivoDaNFe(const QString &arquivo);

// A stored XML file kept as text in the encoding its declaration names (UTF-8 when it names
// none, or one the program cannot write back), and its text written back in that same
// encoding: the file's bytes come back unchanged, an ISO-8859-1 note too.
QString TextoDoArquivoXML(const QByteArray &bytes);
QByteArray BytesDoArquivoXML(const QString &texto);

} // namespace sf
