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

// A stored XML file kept as text in the encoding its declaration names (UTF-8 when it names
// none, or one the program cannot write back), and its text written back in that same
// encoding: the file's bytes come back unchanged, an ISO-8859-1 or windows-1252 note too.
QString TextoDoArquivoXML(const QByteArray &bytes);
QByteArray BytesDoArquivoXML(const QString &texto);

// A file chosen for a document in edit is held here, not stored: the document's save stores it
// in `DocXML` inside its own transaction and links it, so a document cancelled keeps no row.
struct XMLAGuardar {
    QByteArray Bytes;
    QString Titulo, Descricao, Arquivo, Chave;
    bool ComData = false;    // `Importação` := now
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
