/*
 * Computes, stores and deletes the CPRB apuração directly in the database. ReceitaDoPeriodo turns
 * the sales of a period into items, and CalcularApuracao replaces the stored items with them and
 * renews the header's totals. RecalcularItem applies the same arithmetic to a single item edited
 * by hand. Writes go through Executar inside EmTransacao, so a failure halfway leaves the earlier
 * rows in place. The questions at the end are only texts; asking them before a deletion or
 * recalculation is up to the caller.
 */
#include "fiscal/cprb/ApuracaoCPRB.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>

namespace fiscal::cprb {

namespace {

// An activity code sold at two rates gives two rows, because the grouping includes the rate.
// Rounding happens once per group, after the sum. The coalesce keeps documents whose SITPGTO is
// null, which a plain comparison with 'C' would drop. A product without a rate yields a null
// contribution.
const char *const kReceita = R"sql(select REF.AtividadeEconomica as COD_ATIV_ECON, round(sum(DOCRECIT.VALOR * DOCRECIT.QTDE), 2) as VL_REC_ATIV_ESTAB,
  REF.[AlíquotaCPRB] as ALIQ_CONT, round(sum(DOCRECIT.VALOR * DOCRECIT.QTDE * REF.[AlíquotaCPRB] / 100), 2) as VL_CONT_APU
from DOCRECIT inner join REF on REF.NUMREF = DOCRECIT.NUMREF inner join DOCREC on DOCREC.NUMINT = DOCRECIT.NUMINT
where DOCREC.DATAEMI >= :DataIni and DOCREC.DATAEMI < :DataSeguinte
  and DOCREC.LOCAL in (select LOCAL from LOCAL where FILIAL = :FILIAL)
  and DOCREC.Tipo in ('Venda', 'Simples Faturamento', 'Venda e serviço', 'Nota de Serviço')
  and coalesce(DOCREC.SITPGTO, '') <> 'C'
group by REF.AtividadeEconomica, REF.[AlíquotaCPRB]
order by REF.AtividadeEconomica, REF.[AlíquotaCPRB])sql";

void Executar(db::Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d(QStringLiteral("qryApuracaoCPRB"));
    d.setConnection(&conexao);
    d.setSql(sql);
    // Each key of the map must be the name of a parameter in the statement, without the colon.
    for (auto p = parametros.begin(); p != parametros.end(); ++p)
        d.paramByName(p.key()).setValue(p.value());
    d.execSQL();
}

template <typename F>
void EmTransacao(db::Connection &conexao, F &&trabalho)
{
    conexao.beginTransaction();
    try {
        trabalho();
        // The commit sits inside the try, so a commit that fails is rolled back as well. The
        // exception travels on to the caller after the rollback.
        conexao.commit();
    } catch (...) {
        conexao.rollback();
        throw;
    }
}

// Reduces a null that still carries a column type to a plain empty QVariant, the same form
// RecalcularItem gives to a missing contribution.
QVariant Nulo(const QVariant &v) { return v.isNull() ? QVariant() : v; }

}

qint64 NumeroDigitado(const QString &texto)
{
    bool ok = false;
    // " 15 " gives 15, while "12a", "-3" and an empty text all give 0, the value that stands for
    // nothing usable typed.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

qint64 NumeroDaApuracao(db::Connection &conexao, const QString &texto)
{
    // A typed number is returned at once and the sequence is not called.
    if (const qint64 n = NumeroDigitado(texto))
        return n;
    db::Dataset p(QStringLiteral("stpBuscaNumeracao"));
    p.setConnection(&conexao);
    p.setProcedureName(QStringLiteral("PrxNumApuracaoCPRB;1"));
    p.params().clear();
    p.params().add(db::Param(QStringLiteral("NUMAPURACAO"), db::FieldType::Integer, db::ParamDirection::Output));
    p.prepare();
    p.execProc();
    const db::Param *numero = p.findParam(QStringLiteral("NUMAPURACAO"));
    // A missing or null output raises instead of passing for a number.
    if (!numero || numero->isNull())
        throw EErro(QStringLiteral("O procedimento de numeração não devolveu o número da apuração"));
    return numero->asInteger();
}

TItemCPRB RecalcularItem(TItemCPRB item)
{
    // With a revenue of 1000, 200 excluded and a rate of 4.5, the base is 800 and the contribution
    // 36. A null rate leaves the contribution null, which is different from a contribution of
    // zero.
    item.Base = item.Receita - item.Excluido;
    item.Contribuicao = item.Aliquota.isNull() ? QVariant() : QVariant(item.Base * item.Aliquota.toDouble() * 0.01);
    return item;
}

std::vector<TItemCPRB> ReceitaDoPeriodo(db::Connection &conexao, const QString &filial, const QDate &inicio, const QDate &fim)
{
    db::Dataset d(QStringLiteral("qryReceitaCPRB"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(QString::fromUtf8(kReceita));
    d.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(inicio, QTime(0, 0)));
    // The upper limit is midnight of the day after and is itself excluded, so for a period ending
    // on 31 January a document issued that day at 18:00 still counts.
    d.paramByName(QStringLiteral("DataSeguinte")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
    d.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    d.open();
    std::vector<TItemCPRB> r;
    for (d.first(); !d.eof(); d.next()) {
        TItemCPRB i;
        i.CodigoAtividade = d.fieldByName(QStringLiteral("COD_ATIV_ECON")).asString();
        i.Receita = d.fieldByName(QStringLiteral("VL_REC_ATIV_ESTAB")).asFloat();
        // Nothing is excluded yet at this point, so the base equals the revenue.
        i.Base = i.Receita;
        i.Aliquota = Nulo(d.fieldByName(QStringLiteral("ALIQ_CONT")).value());
        i.Contribuicao = Nulo(d.fieldByName(QStringLiteral("VL_CONT_APU")).value());
        r.push_back(i);
    }
    return r;
}

void CalcularApuracao(db::Connection &conexao, qint64 id, const QString &filial, const QDate &inicio, const QDate &fim)
{
    // The revenue is read and tested before the transaction opens, so an empty period raises while
    // the stored items are still there.
    const std::vector<TItemCPRB> itens = ReceitaDoPeriodo(conexao, filial, inicio, fim);
    if (itens.empty())
        throw EErro(QString::fromUtf8("Não foi encontrada receita no período selecionado."));
    const QVariantMap chave{{QStringLiteral("ID"), id}};
    EmTransacao(conexao, [&] {
        Executar(conexao, QStringLiteral("delete from ApuracaoContribuicaoReceitaBrutaIt where idApuracao = :ID"), chave);
        for (const TItemCPRB &i : itens)
            Executar(conexao,
                     QStringLiteral("insert into ApuracaoContribuicaoReceitaBrutaIt (idApuracao, COD_ATIV_ECON, VL_REC_ATIV_ESTAB, VL_EXC, "
                                    "VL_BC_CONT, ALIQ_CONT, VL_CONT_APU) values (:ID, :COD, :REC, 0, :BASE, :ALIQ, :CONT)"),
                     {{QStringLiteral("ID"), id},
                      {QStringLiteral("COD"), i.CodigoAtividade},
                      {QStringLiteral("REC"), i.Receita},
                      {QStringLiteral("BASE"), i.Base},
                      {QStringLiteral("ALIQ"), i.Aliquota},
                      {QStringLiteral("CONT"), i.Contribuicao}});
        Executar(conexao, QStringLiteral("delete from ApuracaoContribuicaoReceitaBrutaProc where idApuracao = :ID"), chave);
        Executar(conexao, QStringLiteral("delete from ApuracaoContribuicaoReceitaBrutaAjustes where idApuracao = :ID"), chave);
        // Runs after the inserts because it sums the rows just written. The suspended value goes
        // to 0 since the processes it came from were deleted above.
        Executar(conexao,
                 QStringLiteral("update ApuracaoContribuicaoReceitaBruta set VL_REC_TOT_EST = (select coalesce(sum(VL_REC_ATIV_ESTAB), 0) "
                                "from ApuracaoContribuicaoReceitaBrutaIt where idApuracao = :ID), VLRSUSPCPRB = 0 where id = :ID"),
                 chave);
    });
}

void ExcluirApuracao(db::Connection &conexao, qint64 id)
{
    const QVariantMap chave{{QStringLiteral("ID"), id}};
    EmTransacao(conexao, [&] {
        // The rows that point at the header through idApuracao go first and the header last. A
        // table name cannot be a bound parameter, so it comes from this fixed list, while the id
        // stays bound.
        for (const char *tabela : {"ApuracaoContribuicaoReceitaBrutaIt", "ApuracaoContribuicaoReceitaBrutaAjustes",
                                   "ApuracaoContribuicaoReceitaBrutaProc"})
            Executar(conexao, QStringLiteral("delete from %1 where idApuracao = :ID").arg(QString::fromLatin1(tabela)), chave);
        Executar(conexao, QStringLiteral("delete from ApuracaoContribuicaoReceitaBruta where id = :ID"), chave);
    });
}

QString PerguntaDaExclusao()
{
    return QString::fromUtf8("A apuração será excluída com os seus itens, ajustes e processos. Você deseja continuar?");
}

QString PerguntaDoRecalculo()
{
    // The edit window uses this text for the button and also after a save without items, so it has
    // to fit both.
    return QString::fromUtf8("Os valores que porventura tenham sido alterados manualmente serão recalculados com base nas movimentações do "
                             "período e os ajustes e processos serão excluídos. Você deseja continuar?");
}

}
