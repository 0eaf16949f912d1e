#pragma once
// The IRPJ and the CSLL of a period on presumed profit: the revenue of sales and of services,
// the presumption percentage and the rate of each tax, the additional IRPJ above 60,000.00 of
// base, less what customers withheld. Amounts in whole cents.
#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace fiscal::federais {

enum class TTributoPresumido { IRPJ, CSLL };

// A line of the apuração: the documents it takes and its percentages.
struct TLinhaPresumida {
    const char *Tipo;       // "Saídas", "Serviços"
    const char *Documentos; // the `DOCREC` kinds, quoted and separated by commas
    int PercBase;
    int Aliq;
};
const std::vector<TLinhaPresumida> &LinhasPresumidas(TTributoPresumido tributo);

struct TValoresDaLinha {
    std::int64_t Saidas = 0, Base = 0, Debito = 0;
};
struct TApuracaoPresumida {
    std::vector<TValoresDaLinha> Linhas;  // in the order of LinhasPresumidas
    std::int64_t Base = 0, Debitos = 0, Adicional = 0, Retencoes = 0, ARecolher = 0;
};

// The lines from each line's revenue (cents) and the withholdings: base and debit rounded to the
// cent; the IRPJ adds 10 % of the total base above 60,000.00.
TApuracaoPresumida ApurarPresumido(TTributoPresumido tributo, const std::vector<std::int64_t> &saidas, std::int64_t retencoes);

// The period's revenue of each line (every branch; cancelled documents left out) and the
// withholdings: the IRRF of the service notes issued in the period for IRPJ, the CSLL withheld at
// settlement of those settled in it for CSLL.
TApuracaoPresumida ApurarPresumido(db::Connection &conexao, TTributoPresumido tributo, const QDate &inicio, const QDate &fim);

}
