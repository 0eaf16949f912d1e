/*
 * Splits a student's month in a class between organisations, unbilled scholarships and the
 * student, then turns that split into provision lines. LerLinhasDoAluno reads the rows with the
 * student's own last, an order RepartirMes depends on, because the student may owe what is left
 * after the shares summed so far. ProvisaoDoAluno works from the resulting TMesDoAluno alone.
 * Nothing is written to the database, and kTolerancia decides what counts as zero.
 */
#include "Sf/faturas/Mensalidades.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/faturas/Faturas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <map>
#include <memory>

namespace sf::faturas {

namespace {

bool Sim(const QString &s) { return s.trimmed().toUpper() == u"S"; }

// Values bind by position and the loop stops at the shorter list, so callers must pass them in the
// order in which the parameters appear in the statement.
std::unique_ptr<db::Dataset> Abrir(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    auto d = std::make_unique<db::Dataset>();
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&c);
    d->setSql(sql);
    for (int i = 0; i < valores.size() && i < d->params().count(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

} // namespace

std::vector<TLinhaDoAluno> LerLinhasDoAluno(db::Connection &empresa, db::Connection &geral, int aluno, const QString &turma)
{
    // the other scholarships first, then the student's own row; the fee not yet paid
    const QString comuns = QString::fromUtf8(
        "a.ValorDaMatricula, a.CargaHoraria, t.PorcentualDoIncentivo, t.ValorHoraAula, t.FormulaDeCalculo, t.ValorDA, "
        "t.PorcentualSeguro, a.DA, a.Seguro");
    // Both halves must give the same columns in the same order, hence the shared ones in %1. The
    // "union all" keeps two identical scholarships apart, where a plain union would merge them.
    const QString sql = QString::fromUtf8(
        "select '1' as Ordem, o.Id_Tabela, 0 as [Porcentual Aluno], o.[Valor Empresa], o.EmpresaPorcentual, o.[Organização], "
        "o.OrgRespMatricula, o.TipoDeBolsa, %1 "
        "from OutrasBolsas o inner join AlunosDaTurma a on a.Turma = o.Turma and a.Aluno = o.Aluno "
        "inner join Turma t on a.Turma = t.[Código] "
        "where o.Aluno = :ALUNO and o.Turma = :TURMA and coalesce(a.[Taxa Paga], 'N') = 'N' "
        "union all "
        "select '2' as Ordem, 0 as Id_Tabela, a.[Porcentual Aluno], a.[Valor Empresa], a.EmpresaPorcentual, a.[Organização], "
        "a.OrgRespMatricula, a.TipoDeBolsa, %1 "
        "from AlunosDaTurma a inner join Turma t on a.Turma = t.[Código] "
        "where a.Aluno = :ALUNO2 and a.Turma = :TURMA2 and coalesce(a.[Taxa Paga], 'N') = 'N' "
        "order by 1, 2")
                            .arg(comuns);
    const auto d = Abrir(empresa, sql, {aluno, turma, aluno, turma});
    std::vector<TLinhaDoAluno> r;
    for (d->first(); !d->eof(); d->next()) {
        const auto f = [&](const char *nome) -> const db::Field & { return d->fieldByName(QString::fromUtf8(nome)); };
        TLinhaDoAluno l;
        l.Ordem = f("Ordem").asString().trimmed();
        l.IdTabela = f("Id_Tabela").asInteger();
        l.PorcentualAluno = f("Porcentual Aluno").asFloat();
        l.ValorEmpresa = f("Valor Empresa").asFloat();
        l.EmpresaPorcentual = f("EmpresaPorcentual").asString();
        l.DA = f("DA").asString();
        l.Seguro = f("Seguro").asString();
        // Stays a null QVariant when the column is null: RepartirMes takes null as nobody to bill,
        // whereas 0 would pass for an organisation.
        if (!f("Organização").isNull())
            l.Organizacao = f("Organização").asInteger();
        l.ValorDaMatricula = f("ValorDaMatricula").asFloat();
        l.OrgRespMatricula = f("OrgRespMatricula").asString();
        l.CargaHoraria = f("CargaHoraria").asFloat();
        l.TipoDeBolsa = f("TipoDeBolsa").asString().trimmed().toUpper();
        l.PorcentualDoIncentivo = f("PorcentualDoIncentivo").asFloat();
        l.ValorHoraAula = f("ValorHoraAula").asFloat();
        // Text that is not a number becomes 0, for which CalcularPelaFormula returns zeros.
        l.FormulaDeCalculo = f("FormulaDeCalculo").asString().trimmed().toInt();
        l.ValorDA = f("ValorDA").asFloat();
        l.PorcentualSeguro = f("PorcentualSeguro").asFloat();
        r.push_back(l);
    }
    // The names live behind the other connection, so they are looked up row by row after the first
    // reading; one not found stays empty.
    for (TLinhaDoAluno &l : r)
        if (!l.Organizacao.isNull()) {
            const auto n = Abrir(geral, QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :NUMCAD"), {l.Organizacao});
            l.NomeDaOrganizacao = n->isEmpty() ? QString() : n->field(0).asString().trimmed();
        }
    return r;
}

// A formula other than 1 or 2 leaves all three values at 0.
TValorPelaFormula CalcularPelaFormula(int formula, const TLinhaDoAluno &l, double valorDado)
{
    TValorPelaFormula r;
    if (formula == 1) {
        // With 50 an hour, 40 hours, a fee of 100 and an incentive of 10%, the incentive is 34.27,
        // the gross (2000 - 100) × 0.2 = 380 and the value 345.73.
        r.Incentivo = Arredondar(l.ValorHoraAula * l.CargaHoraria * 0.856816 * 0.2 * l.PorcentualDoIncentivo * 0.01);
        r.Bruto = Arredondar((l.ValorHoraAula * l.CargaHoraria - l.ValorDaMatricula) * 0.2);
        r.Valor = Arredondar(r.Bruto - r.Incentivo);
    } else if (formula == 2) {
        r.Bruto = valorDado;
        r.Valor = valorDado;
    }
    return r;
}

// One pass in row order: `cotas` gathers the shares taken so far, and `valor` is replaced by the
// formula's result. Formula 1 ignores the value given and formula 2 returns it unchanged, so
// applying it again on a later row of the same class does not compound.
TMesDoAluno RepartirMes(const std::vector<TLinhaDoAluno> &linhas, double valor, bool formula, bool primeiroMes, bool matricula)
{
    TMesDoAluno m;
    double cotas = 0;
    double incentivo = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaDoAluno &l = linhas[i];
        // Rows repeat the same fee, so only the first sets it, before any organisation's share is
        // taken off.
        if (i == 0 && primeiroMes && matricula && l.ValorDaMatricula > 0)
            m.MatriculaRestante = l.ValorDaMatricula;
        if (primeiroMes && matricula && Sim(l.OrgRespMatricula) && !l.Organizacao.isNull()) {
            // With 'S' the figure is a percentage: 30 on a fee of 200 bills 60 to the organisation
            // and leaves 140. Otherwise 30 is the amount itself.
            const double cota = Sim(l.EmpresaPorcentual) ? Arredondar(l.ValorEmpresa * l.ValorDaMatricula * 0.01) : l.ValorEmpresa;
            if (cota > kTolerancia) {
                m.MatriculasDasOrganizacoes.push_back({l.Organizacao.toInt(), l.NomeDaOrganizacao, cota, l.TipoDeBolsa});
                m.MatriculaRestante -= cota;
            }
        }
        // An 'MO' row is left out because its value is paid to the student and must not reduce the
        // tuition.
        if (l.ValorEmpresa > kTolerancia && l.TipoDeBolsa != u"MO") {
            if (formula) {
                const TValorPelaFormula f = CalcularPelaFormula(l.FormulaDeCalculo, l, valor);
                valor = f.Valor;
                incentivo = f.Incentivo;
            }
            const double cota = Sim(l.EmpresaPorcentual) ? Arredondar(l.ValorEmpresa * valor * 0.01) : l.ValorEmpresa;
            cotas += cota;
            if (l.Organizacao.isNull()) {
                m.NaoFaturadas.push_back({l.TipoDeBolsa, cota});
                m.TotalNaoFaturado += cota;
            } else {
                m.Organizacoes.push_back({l.Organizacao.toInt(), l.NomeDaOrganizacao, cota, l.TipoDeBolsa});
            }
        }
        // the student's own row may carry a share too: its part is still charged after it
        if (l.TipoDeBolsa == u"MO") {
            // This branch comes first, so an 'MO' row charges no tuition even when it is the
            // student's own.
            m.Monitorias.push_back(l.ValorEmpresa);
        } else if (l.Ordem == u"2") {
            if (formula) {
                const TValorPelaFormula f = CalcularPelaFormula(l.FormulaDeCalculo, l, valor);
                valor = f.Valor;
                incentivo = f.Incentivo;
            }
            // A percentage applies to the whole tuition and disregards the shares; without one the
            // student pays the remainder. For 1000 with shares of 300, 40% gives 400 and no
            // percentage gives 700.
            double parte = l.PorcentualAluno > kTolerancia ? Arredondar(l.PorcentualAluno * valor * 0.01) : Arredondar(valor - cotas);
            double da = 0, seguro = 0;
            if (Sim(l.DA))
                da = l.ValorDA;
            // Insurance is a percentage of the whole tuition, not of the student's part.
            if (Sim(l.Seguro))
                seguro = Arredondar(l.PorcentualSeguro * valor * 0.01);
            parte += da + seguro;
            // When the shares use up the tuition, the part, incentive and both fees stay 0
            // together.
            if (parte > kTolerancia) {
                m.Parte = Arredondar(parte);
                m.Incentivo = incentivo;
                m.TaxaDA = da;
                m.TaxaSeguro = seguro;
            }
        }
    }
    // This also catches a negative rest: shares above the fee leave no credit.
    if (m.MatriculaRestante < kTolerancia)
        m.MatriculaRestante = 0;
    return m;
}

std::vector<TLancamentoDaProvisao> ProvisaoDoAluno(const TMesDoAluno &mes, int aluno)
{
    std::vector<TLancamentoDaProvisao> r;
    // The gross amount both sides must reach. A part of 720 including 20 of DA, an incentive of 50
    // and an unbilled 'FA' of 100 make 870: debits 720 + 100 + 50, credits 850 + 20.
    double g = mes.Parte + mes.Incentivo + mes.TotalNaoFaturado;
    // Without a part of the student's own there is no entry, even if unbilled shares exist.
    if (mes.Parte < kTolerancia || g < kTolerancia)
        return r;
    r.push_back({'D', QString::fromUtf8(ContaDoAluno), mes.Parte, QStringLiteral("Provisão líquida mensal")});
    for (const TBolsaNaoFaturada &b : mes.NaoFaturadas) {
        // Stays null for an unknown type and for one listed without a category, and both raise.
        const TTipoDeBolsa *tipo = nullptr;
        for (const TTipoDeBolsa &t : TiposDeBolsa)
            if (b.Tipo == QLatin1StringView(t.Tipo) && t.Categoria)
                tipo = &t;
        if (!tipo)
            throw EErro(QStringLiteral("Tipo de bolsa indefinido (") + b.Tipo + QStringLiteral(") para o aluno nº ") + QString::number(aluno));
        // 'BC' has a credit line of its own, so its value leaves `g`; otherwise the main credit
        // would count it twice.
        if (b.Tipo == u"BC") {
            r.push_back({'C', QString::fromUtf8(ContraPartidaBC), b.Valor, QStringLiteral("<Pesquisar histórico>")});
            g -= b.Valor;
        }
        r.push_back({'D', QString::fromUtf8(tipo->Categoria), b.Valor, QStringLiteral("Bolsa ") + b.Tipo + QStringLiteral(" concedida")});
    }
    r.push_back({'C', QString::fromUtf8(PrimeiraCategoria), Arredondar(g - mes.TaxaSeguro - mes.TaxaDA), QStringLiteral("Crédito mensalidade do mês")});
    if (mes.Incentivo > kTolerancia)
        r.push_back({'D', QStringLiteral("Incentivo educacional:"), mes.Incentivo, QStringLiteral("Gratuidades concedidas")});
    if (mes.TaxaDA > kTolerancia)
        r.push_back({'C', QStringLiteral("DA:"), mes.TaxaDA, QStringLiteral("Crédito taxa DA")});
    if (mes.TaxaSeguro > kTolerancia)
        r.push_back({'C', QStringLiteral("Seguro:"), mes.TaxaSeguro, QStringLiteral("Crédito taxa de seguro")});
    // lines of one side and account merge
    std::vector<TLancamentoDaProvisao> agrupados;
    // Two 'FA' debits of 100 and 50 become one of 150, keeping the first one's place and history.
    // Debit and credit on one account are not netted.
    for (const TLancamentoDaProvisao &l : r) {
        bool junto = false;
        for (TLancamentoDaProvisao &a : agrupados)
            if (a.DC == l.DC && a.Conta == l.Conta) {
                a.Valor = Arredondar(a.Valor + l.Valor);
                junto = true;
            }
        if (!junto)
            agrupados.push_back(l);
    }
    return agrupados;
}

} // namespace sf::faturas
