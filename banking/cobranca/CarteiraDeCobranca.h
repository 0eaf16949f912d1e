#pragma once
// The collection settings a file of an account, or of one of its portfolios, is made with.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

// The columns a portfolio takes the place of its account for, when set on it.
const std::vector<QString> &ColunasDaCarteira();

struct TConfiguracaoDeCobranca {
    int Conta = 0;
    int Carteira = 0;   // 0: the account's own files
    // column name -> the value in force (the portfolio's when not null, else the account's)
    std::vector<std::pair<QString, QVariant>> Valores;
    QVariant Valor(const QString &coluna) const;
};

// Reads the account and, with `carteira` above 0, the portfolio, which must be the account's
// ("Carteira de cobrança <n> não pertence à conta <c>").
TConfiguracaoDeCobranca ConfiguracaoDeCobranca(db::Connection &conexao, int conta, int carteira = 0);

// "Descrição: Código Número Remessa Identificação", each piece right-trimmed and left out with
// its separator when null.
QString LegendaDaCarteira(const QVariant &descricao, const QVariant &codigo, const QVariant &numero, const QVariant &remessa,
                          const QVariant &identificacao);
