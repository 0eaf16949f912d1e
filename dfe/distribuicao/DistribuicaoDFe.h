#pragma once
// "Buscar novos documentos" without widgets: the branch's data the query names, the one-hour
// rule taken by one conditional insert, the distribution call and the answer's documents kept
// in `DFe` in one transaction, with the branch's last NSU.
#include "dfe/servico/ServicoDFe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace dfe {

// What the query reads of the branch: its CNPJ (root and establishment), its state's code, the
// environment and the last NSU stored.
struct FilialDFe {
    QString Filial, CNPJ, cUF, Estado, UltimoNSU;
    int Ambiente = 0;
    bool Encontrada = false;
    bool TemLocal = false; // the branch has a stock location: the fetch by key needs one
};
FilialDFe LerFilialDFe(db::Connection &empresa, const QString &filial);
// The IBGE code of a state ("MG" 31); empty for none.
QString CodigoIBGEDoEstado(const QString &estado);

inline constexpr const char *kMensagemUmaVezPorHora =
    "Conforme determinação da receita, só podem ser feitas novas consultas de notas uma vez por hora.";

// The query's hour: a `HoraBuscaDFe` row of `agora` inserted and committed only when the branch
// has none less than an hour from it (either way). False, with nothing written, when refused;
// two workstations at once insert one row between them.
bool TomarHoraDaBusca(db::Connection &empresa, const QString &filial, const QDateTime &agora);

struct PedidoDaBusca {
    QString Filial;
    QDateTime Agora;           // the server's time
    QString UltimoNSUDigitado; // "Definir último NSU": used when not empty
    nfe::ProxyDoServico Proxy;
};

struct ResultadoDaBusca {
    bool Consultou = false; // the distribution was called
    QString Recusa;         // why nothing was asked
    RespostaDFe Resposta;
    int Inseridas = 0, Atualizadas = 0, Ignoradas = 0;
    QString UltimoNSU; // the branch's after the query
    QStringList Mensagens;
};

// What one line does to the branch's rows.
struct ContagemDasLinhas {
    int Inseridas = 0, Atualizadas = 0, Ignoradas = 0;
    qint64 UltimaNSU = 0; // of the last line read
    QStringList Recusas;  // "NSU <n>: " and why, for each document out of its schema (not kept)
};
// The lines of one answer in one transaction on `empresa`: a failure leaves none of them. The
// status of each document is asked of `servico` by its key.
ContagemDasLinhas GuardarDocumentos(db::Connection &empresa, const ServicoDFe &servico, const ContextoDFe &contexto, const FilialDFe &filial,
                                    const std::vector<LinhaDistribuida> &linhas);

ResultadoDaBusca BuscarNovosDocumentos(db::Connection &empresa, const ServicoDFe &servico, const PedidoDaBusca &pedido);

} // namespace dfe
