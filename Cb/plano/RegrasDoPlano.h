#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

// The checks of the chart of accounts and of the cost centres, apart from their windows: codes
// under a mask, the plans' own fields, and what may not be deleted while something names it.

// A code (stored without separators) against the levels of its mask: filled, every level at its
// full width, its parent found by `tipoDoPai` (empty optional when it does not exist, else the
// parent's type "A" or "S"). With `paiSintetico` the parent must be synthetic.
void ValidarCodigoNaMascara(const QStringList &niveisDaMascara, const QString &codigo,
                            const std::function<std::optional<QString>(const QString &pai)> &tipoDoPai, bool paiSintetico);

// The code of the parent of a stored code under a mask: the code cut to the widths of its levels
// but the last; empty for a code of the first level.
QString CodigoDoPai(const QStringList &niveisDaMascara, const QString &codigo);

// The code "Nova" proposes after the last sibling (stored): its last level plus one, zero-padded.
QString ProximoCodigoDoNivel(const QStringList &niveisDaMascara, const QString &ultimoIrmao);

// A LIKE pattern of the codes that begin with `prefixo`, its own "%", "_", "[" and "!" escaped
// by "!" (the statement says escape '!').
QString PadraoDoPrefixo(const QString &prefixo);

// The checks that read the company database through `conexao`.
class TRegrasDoPlano {
public:
    TRegrasDoPlano(db::Connection &conexao, int plano) : conexao_(conexao), plano_(plano) {}

    int Plano() const { return plano_; }

    // An account code of the plan under the plan's mask: parent existing and synthetic.
    void ValidarConta(const QStringList &niveisDaMascara, const QString &codigo) const;
    // Accounts of the plan whose code begins with the code (the account itself included).
    int ContarContasComPrefixo(const QString &codigo) const;
    // Refuses "A" for an account with sub-accounts.
    void ValidarTipoAnalitico(const QString &codigo) const;
    // Refuses deleting an account with sub-accounts, journal lines or opening balances.
    void VerificarExclusaoDaConta(const QString &codigo) const;

    // A cost-centre code under the company's mask: its parent must exist.
    void ValidarCentroDeCusto(const QStringList &niveisDaMascara, const QString &codigo) const;
    // Refuses deleting a cost centre with sub-centres or named by any of `UsosDoCentroDeCusto`.
    void VerificarExclusaoDoCentroDeCusto(const QString &codigo) const;

    struct TUso {
        const char *tabela;
        const char *coluna;
        const char *onde;
    };
    // Where a cost centre may be in use.
    static const std::vector<TUso> &UsosDoCentroDeCusto();

private:
    int Contar(const QString &sql, const QString &codigo) const;
    db::Connection &conexao_;
    int plano_;
};

// A plan header as typed in the plan window; `numeroOriginal` and `mascaraOriginal` are the stored
// row's (0 and empty for a new one). Refuses an empty or taken number, an empty or taken date, an
// invalid mask, and a number or mask changed under accounts already typed.
struct TCabecalhoDoPlano {
    int numero = 0;
    QDate data;
    QString mascara;
    int numeroOriginal = 0;
    QString mascaraOriginal;
};
void ValidarCabecalhoDoPlano(db::Connection &conexao, const TCabecalhoDoPlano &plano);
// Refuses deleting a plan that has accounts or journal lines.
void VerificarExclusaoDoPlano(db::Connection &conexao, int numero);

// The shares of `valor` by the percentages of an apportionment: each rounded to cents, and the
// last one the rest of the value, so the shares always add up to it.
std::vector<double> RatearPorPorcentuais(double valor, const std::vector<double> &porcentuais);
