#pragma once
// A romaneio billed: one transport document per supplier with pending items (a service invoice
// when the client pays and the supplier is in the branch's city), filled through the
// financial-document editor unseen and saved in one transaction with the items' links; and
// the undo of what a romaneio or a loading order billed.
#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class TEdicaoDocFinanceiro;
namespace db {
class Connection;
}

namespace frete {

struct DadosDaGeracaoDoRomaneio {
    // the transport document
    QString DocumentoCT, SerieCT, CFOP, CalculadoAte;
    // the service invoice
    QString DocumentoNFS, SerieNFS;
    qint64 Servico = 0;
    // both
    QString Local, CentroDeCusto;
    QDate Vencimento;
};

// The dialog's refusal, empty when everything it needs is there.
QString RecusaDosDadosDaGeracao(const DadosDaGeracaoDoRomaneio &dados);

struct DocumentoGerado {
    qint64 Fornecedor = 0;
    qint64 Numint = 0;
    bool NotaDeServico = false;
    double Valor = 0;
};

// Told of each document once it is saved with its links; false stops the run there, and what
// was saved so far is kept (each document is whole), the other suppliers staying pending.
using AposCadaDocumento = std::function<bool(const DocumentoGerado &)>;

// Every pending supplier of the romaneio, all or nothing: a document the editor refuses or an
// item another workstation billed meanwhile rolls back every document and link of the run.
std::vector<DocumentoGerado> GerarDocumentosDoRomaneio(qint64 romaneio, const DadosDaGeracaoDoRomaneio &dados,
                                                       const AposCadaDocumento &aposCada = {});

// Runs on each document's editor just before its save, so a test can make the editor's own save
// refuse or abort; empty in the program.
extern std::function<void(TEdicaoDocFinanceiro &)> AntesDeGravarDocumentoDoRomaneio;

// The suppliers of the romaneio with pending items, one document each.
int FornecedoresPendentes(db::Connection &empresa, qint64 romaneio);

// Links each source row (`colunaDoItem` = item) to the document; each must still be unbilled,
// else "O item <n> já foi faturado no documento <numint>". Runs in the caller's transaction.
void VincularAoDocumento(db::Connection &empresa, const QString &tabela, const QString &colunaDoItem, const std::vector<qint64> &itens,
                         qint64 numint);

// The refusal of undoing a generated document, empty when it may go: a CT-e or NFS-e sent or
// final, or an instalment settled.
QString RecusaDoEstorno(db::Connection &empresa, qint64 numint);

// Frees the source rows of each document (`tabela`.`coluna` = NUMINT) and deletes the
// documents through ExcluirDocrec, in one transaction; any refusal leaves everything.
void EstornarDocumentos(db::Connection &empresa, const QString &tabela, const std::vector<qint64> &documentos);

// The documents a romaneio's items point to.
std::vector<qint64> DocumentosDoRomaneio(db::Connection &empresa, qint64 romaneio);

}
