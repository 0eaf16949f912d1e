#pragma once
// The partner company's database, "pud" in statements ("pud..Vendedor"): another company's
// server folder that this installation reads and never writes. Set in "tessela.instalacao.ini":
//
//   [BancoParceiro]
//   Pasta=<the partner's server folder>
//   Banco=<its company database>
//   BancoGeral=<its general database; when missing, the one its PEMPRESA.Geral names>
//
// Without Pasta nothing is attached, and a statement that names "pud" fails. On a PostgreSQL
// server Pasta is not used: Banco and BancoGeral are schemas of the same server, reached with
// the operator's own rights.
#include <QString>

namespace db {
class Connection;
}

inline const QString kNomeDoBancoParceiro = QStringLiteral("pud");
// The budgets' partner firm of one installation, "Tervanis" in statements, set the same way
// under [BancoTervanis].
inline const QString kNomeDoBancoDosOrcamentos = QStringLiteral("Tervanis");
inline const QString kSecaoDoBancoDosOrcamentos = QStringLiteral("BancoTervanis");

struct TBancoParceiro {
    QString Pasta;
    QString Banco;
    QString BancoGeral;
    bool Configurado() const { return !Pasta.trimmed().isEmpty(); }
};

// [BancoParceiro] (or `secao`) of `arquivo` (the program's installation file when empty).
TBancoParceiro LerBancoParceiro(const QString &arquivo = {}, const QString &secao = QStringLiteral("BancoParceiro"));

// Attaches the partner's company and general databases read-only under "pud" on the
// session of `conexao`, or takes "pud" away when nothing is configured. Raises naming the
// file that cannot be used.
void AnexarBancoParceiro(db::Connection &conexao, const TBancoParceiro &parceiro, const QString &nome = kNomeDoBancoParceiro);
