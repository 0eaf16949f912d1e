#pragma once
// The key of an NF-e read from its XML file (the note `NFe` or the authorised note `nfeProc`
// of the national layout), for the key dialog's "Importar XML".
#include <QByteArray>
#include <QString>

namespace db {
class Dataset;
}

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

// The text of an XML file as UTF-8, its declaration then naming UTF-8, for the parsers and
// the text searches: decoded by its byte-order mark (UTF-8, UTF-16 or UTF-32, either order),
// by the look of its first characters (UTF-16 without a mark) or by the encoding its
// declaration names (ISO-8859-1, windows-1252 and whatever libxml2 converts). A UTF-8 file
// comes back unchanged; one the program cannot decode too, for the parser to refuse. What is
// stored and copied is always the file's own bytes, never this text.
QByteArray XMLEmUTF8(const QByteArray &bytes);

// A file chosen for a document in edit is held here, not stored: the document's save stores it
// in `DocXML` inside its own transaction and links it, so a document cancelled keeps no row.
struct XMLAGuardar {
    QByteArray Bytes;
    QString Titulo, Descricao, Arquivo, Chave;
    bool ComData = false;    // `Data` := now
    QString MoverDe;         // moved into its folder's "Importados" once stored; empty: not moved
};
// Held for the document whose master is `documento`, replacing one held before.
void GuardarNaGravacao(const db::Dataset &documento, XMLAGuardar xml);
const XMLAGuardar *XMLGuardadoParaAGravacao(const db::Dataset &documento);
void DescartarXMLDaGravacao(const db::Dataset &documento);
// Run by the save inside its transaction: the held file inserted and its id put in the master's
// `ID_DocXML`; 0 with none held. It stays held until the save is through (a failed save stores it
// again).
int GravarXMLDaGravacao(db::Dataset &documento);
// Inserts one row; its new id.
int InserirDocXML(const XMLAGuardar &xml);

} // namespace sf
