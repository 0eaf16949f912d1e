#pragma once
// "Recebendo confirmação de cobrança bancária": every return file of every account or portfolio
// with a return format, read whole and checked before anything is applied, then each receivable
// it reports settled, discounted or written off in a transaction of its own through the
// settlement. A file applied without a single error moves to "Histórico" beside it; one with an
// error stays to be read again, and what it already settled is refused the second time.
#include "Repositorio/forms/evolucao/EvolucaoComLista.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// One row of the list: the occurrence (or the error) and the columns after it.
struct TLinhaDoRetornoDeCobranca {
    QString Ocorrencia;
    QStringList Colunas;  // "Arquivo", "Origem", "Nº int.", ... "Conta"
};

struct TResultadoDoRetornoDeCobranca {
    int Processados = 0;
    int Quitados = 0;
    bool Cancelado = false;
    std::vector<TLinhaDoRetornoDeCobranca> Linhas;
    QStringList Historico;  // the files moved to "Histórico"
    QString TextoFinal() const;
};

// The list's column titles after "Ocorrência".
QStringList ColunasDoRetornoDeCobranca();

// The whole run on the company connection (each settlement its own transaction) with the
// receivables looked up on `leitura`. `cancelado` is asked before every record and `fase` told
// each file.
TResultadoDoRetornoDeCobranca ReceberRetornosDeCobranca(db::Connection &empresa, db::Connection &leitura,
                                                        const std::function<bool()> &cancelado = {},
                                                        const std::function<void(const QString &)> &fase = {});

class TBaixaCobranca : public TEvolucaoComLista {
    Q_OBJECT
public:
    explicit TBaixaCobranca(QWidget *dono = nullptr);
    TResultadoDoRetornoDeCobranca Resultado;
    void Receber();
};

void AbrirBaixaCobranca();
