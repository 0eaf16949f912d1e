#pragma once
// "Buscar Resultado" of the municipal desk without widgets: what the city answered about a sent
// batch ("4") written to the document's row, and for an issued NFS-e to the document too, in one
// transaction, only while the row is still "4".
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace nfsenacional::municipal {

// The text after the first opening tag `tag` up to the next closing tag of that name; empty when
// there is none.
QString ValorDaTag(const QString &xml, const QString &tag);

// The batch's situation and, for situação 4, the batch's answer.
struct RespostaDoResultado {
    int Situacao = 0;        // 1 not received, 2 waiting, 3 with errors, 4 processed
    QString Mensagens;       // ListaMensagemRetorno
    QString XmlDoLote;       // the answer of the batch's query, for situação 4
};

struct ResultadoDoResultado {
    QString Status;     // the row's status after the step
    qint64 NumeroNFSe = 0;
    QStringList Painel; // lines 1 and 2
};

// The NFS-e's sequence: characters 5 to 15 of `Numero` (the year first), 0 when not a number.
qint64 SequenciaDaNFSe(const QString &numero);

// Raises EErro for a missing document or a row that is not "4" (nothing is written then), and
// rolls back everything on any failure. `entreAsGravacoes` runs between the row's and the
// document's writes (tests put a failure there).
ResultadoDoResultado RegistrarResultadoDoLote(db::Connection &empresa, qint64 numint, const RespostaDoResultado &resposta,
                                              const std::function<void()> &entreAsGravacoes = {});

} // namespace nfsenacional::municipal
