/*
 * Reads and writes the trip of one transport document, works out its days, meals and kilometres,
 * and links fuellings to it. The meal rules fix one order, lunch, dinner, overnight, and the
 * arrays of hours, standards, trip values and counts follow it. A closing reads the stored row,
 * adjusts the reimbursements against the standards, then writes row and links in one transaction
 * that first compares the stored row with the one read earlier. The rules table is the one thing
 * kept between calls.
 */
#include "fleet/combustivel/viagens/ControleDeViagens.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QMap>
#include <cmath>
#include <optional>

namespace controle_de_viagens {

// The statement is set before the parameters, which are looked up by the names it contains. The
// dataset is left open on its result for the caller to read.
void abrirNaViagem(db::Dataset &d, db::Connection &c, const QString &sql, const QVariantMap &parametros = {})
{
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.open();
}

// The count of changed rows steers GravarViagem: zero on the trip's update leads to an insert, and
// zero on a link's update leads to a look at which document holds the fuelling.
int executarNaViagem(db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d(QStringLiteral("qryViagem"));
    d.setConnection(&c);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.execSQL();
    return d.rowsAffected();
}

// An unset moment is written as null, which LerViagem reads back as an unset QDateTime.
QVariant momentoDaViagem(const QDateTime &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

}

using namespace controle_de_viagens;

const std::array<TRegraDaRefeicao, 3> &RegrasDasRefeicoes()
{
    // The position here is the meal's index everywhere: 0 lunch, 1 dinner, 2 overnight. The select
    // in LerViagem and the VA, VJ and VP parameters of GravarViagem list the values in this order
    // by hand, so reordering these rows means changing them too.
    static const std::array<TRegraDaRefeicao, 3> regras = {{
        {"Almoço", "AlmoçoInicioJornada", "AlmoçoFinalJornada", 11, 11, "ValorAlmoço", "ValorAlmoco",
         "Deseja atualizar o valor referente ao reembolso para o almoço  ?"},
        {"Jantar", "JantarInicioJornada", "JantarFinalJornada", 19, 19, "ValorJantar", "ValorJantar",
         "Deseja atualizar o valor referente ao reembolso para o Jantar  ?"},
        {"Pernoite", "PernoiteInicioJornada", "PernoiteFinalJornada", 19, 22, "ValorPernoite", "ValorPernoite",
         "Deseja atualizar o valor referente ao reembolso para a pernoite  ?"},
    }};
    return regras;
}

TParametrosDaViagem LerParametrosDaViagem(db::Connection &c)
{
    TParametrosDaViagem p;
    QStringList colunas;
    // Three columns go in per meal, so meal i is read back at 3*i, 3*i+1 and 3*i+2; dinner, for
    // example, takes fields 3, 4 and 5.
    for (const TRegraDaRefeicao &r : RegrasDasRefeicoes())
        colunas << QStringLiteral("[%1]").arg(QString::fromUtf8(r.HoraInicial)) << QStringLiteral("[%1]").arg(QString::fromUtf8(r.HoraFinal))
                << QStringLiteral("[%1]").arg(QString::fromUtf8(r.ValorPadrao));
    db::Dataset d(QStringLiteral("qryPARTS"));
    abrirNaViagem(d, c, QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from PARTS"));
    for (int i = 0; i < 3; ++i) {
        const TRegraDaRefeicao &r = RegrasDasRefeicoes()[i];
        const bool vazio = d.isEmpty();
        // The default stands in hour by hour, so a null in one column does not discard the other.
        // Just the hour is kept: a stored 11:45 counts as 11.
        p.HoraInicial[i] = vazio || d.field(3 * i).isNull() ? r.InicialPadrao : d.field(3 * i).asDateTime().time().hour();
        p.HoraFinal[i] = vazio || d.field(3 * i + 1).isNull() ? r.FinalPadrao : d.field(3 * i + 1).asDateTime().time().hour();
        // Without a standard the value stays null, not zero; AjustarReembolsos relies on this to
        // tell "no standard" from a standard of 0.
        if (!vazio && !d.field(3 * i + 2).isNull())
            p.Valor[i] = d.field(3 * i + 2).asFloat();
    }
    return p;
}

TDiarias CalcularDiarias(const QDateTime &inicio, const QDateTime &fim, const QDateTime &chegada, const QDateTime &saida,
                         const TParametrosDaViagem &p)
{
    TDiarias r;
    if (inicio.isValid() && fim.isValid()) {
        // whole days to the nearest, as the database turns a date-time difference into a number
        const qint64 segundos = inicio.secsTo(fim);
        // From the 10th at 08:00 to the 12th at 18:00 is 58 hours, 2.42 days, rounded to 2. That
        // gives Diarias 3 and Dias 1.
        const int dias = int(std::llround(double(segundos) / 86400.0));
        r.Diarias = dias + 1;
        const bool outroDia = fim.date() > inicio.date();
        r.Dias = outroDia ? dias - 1 : 0;
        for (int i = 0; i < 3; ++i) {
            // Both tests are strict and look at the hour alone. With the default hours, the trip
            // from the 10th at 08:00 to the 12th at 18:00 has 1 + 1 + 1 = 3 lunches, but 1 + 0 + 1
            // = 2 dinners, since 18 is not after 19.
            const int comeco = inicio.time().hour() < p.HoraInicial[i] ? 1 : 0;
            const int final = fim.time().hour() > p.HoraFinal[i] ? 1 : 0;
            r.Refeicoes[i] = outroDia ? comeco + final + r.Dias : comeco;
        }
    }
    if (chegada.isValid() && saida.isValid()) {
        // The division drops the incomplete hour before the 24 are taken off: a stay of 30 hours
        // 30 minutes counts 30 and gives 6.
        const qint64 horas = chegada.secsTo(saida) / 3600;
        r.Toco = horas > 24 ? int(horas - 24) : 0;
    }
    return r;
}

TViagem LerViagem(db::Connection &c, int documento)
{
    TViagem v;
    v.Documento = documento;
    db::Dataset d(QStringLiteral("qryDocViagens"));
    abrirNaViagem(d, c,
          QStringLiteral("select InicioJornada, ChegadaCanteiro, SaidaCanteiro, FimJornada, KmInicial, KmFinal, ObsMotorista, "
                         "ValorAlmoco, ValorJantar, ValorPernoite from DocViagens where Chave_Docrec = :D"),
          {{QStringLiteral("D"), documento}});
    // A document without a trip row is a normal case: the result carries the document number,
    // Existe false and unset values.
    if (d.isEmpty())
        return v;
    v.Existe = true;
    const auto momento = [&](int i) { return d.field(i).isNull() ? QDateTime() : d.field(i).asDateTime(); };
    v.InicioJornada = momento(0);
    v.ChegadaCanteiro = momento(1);
    v.SaidaCanteiro = momento(2);
    v.FimJornada = momento(3);
    // Null is kept apart from 0, so a reading nobody entered is not shown or compared as zero.
    v.KmInicial = d.field(4).isNull() ? QVariant() : QVariant(d.field(4).asFloat());
    v.KmFinal = d.field(5).isNull() ? QVariant() : QVariant(d.field(5).asFloat());
    v.ObsMotorista = d.field(6).asString();
    for (int i = 0; i < 3; ++i)
        v.Valor[i] = d.field(7 + i).isNull() ? QVariant() : QVariant(d.field(7 + i).asFloat());
    return v;
}

void AjustarReembolsos(TViagem &v, const TParametrosDaViagem &p, const std::function<bool(int)> &perguntar)
{
    for (int i = 0; i < 3; ++i) {
        if (v.Valor[i].isNull()) {
            v.Valor[i] = p.Valor[i];
            continue;
        }
        // Amounts are compared in whole cents, so binary fractions do not raise a question. A trip
        // value of 25,00 against a standard of 30,00 compares 2500 with 3000 and asks; without a
        // standard, or without a callback, the trip's value stays.
        const qint64 atual = std::llround(v.Valor[i].toDouble() * 100);
        const qint64 padrao = p.Valor[i].isNull() ? -1 : std::llround(p.Valor[i].toDouble() * 100);
        if (atual != padrao && !p.Valor[i].isNull() && perguntar && perguntar(i))
            v.Valor[i] = p.Valor[i];
    }
}

bool MesmaViagem(const TViagem &a, const TViagem &b)
{
    // An absent value equals another absent value but differs from 0. The readings are compared to
    // the hundredth as well.
    const auto valor = [](const QVariant &v) { return v.isNull() ? std::optional<qint64>() : std::optional<qint64>(std::llround(v.toDouble() * 100)); };
    if (a.Existe != b.Existe || a.InicioJornada != b.InicioJornada || a.ChegadaCanteiro != b.ChegadaCanteiro
        || a.SaidaCanteiro != b.SaidaCanteiro || a.FimJornada != b.FimJornada || valor(a.KmInicial) != valor(b.KmInicial)
        || valor(a.KmFinal) != valor(b.KmFinal) || a.ObsMotorista != b.ObsMotorista)
        return false;
    for (int i = 0; i < 3; ++i)
        if (valor(a.Valor[i]) != valor(b.Valor[i]))
            return false;
    return true;
}

void GravarViagem(db::Connection &c, int documento, const TViagem *viagem, const QList<TAbastecimentoDaViagem> *abastecimentos,
                  const TViagem *lida)
{
    if (documento <= 0)
        throw EErro(QStringLiteral("Nenhum documento de transporte foi selecionado"));
    db::TransactionGuard t(c);
    // The row is read again inside the transaction and compared with what the dialog opened. A
    // closing that changes links alone passes no trip and skips this check.
    if (viagem && lida && !MesmaViagem(LerViagem(c, documento), *lida))
        throw EErro(QString::fromUtf8("A viagem do documento nº %1 foi alterada em outra estação; nada foi gravado. "
                                      "Feche e abra a viagem de novo para ver a alteração")
                        .arg(documento));
    if (viagem) {
        // Update and insert use the same eleven names, so one map serves both.
        const QVariantMap valores = {{QStringLiteral("D"), documento},
                                     {QStringLiteral("I"), momentoDaViagem(viagem->InicioJornada)},
                                     {QStringLiteral("C"), momentoDaViagem(viagem->ChegadaCanteiro)},
                                     {QStringLiteral("S"), momentoDaViagem(viagem->SaidaCanteiro)},
                                     {QStringLiteral("F"), momentoDaViagem(viagem->FimJornada)},
                                     {QStringLiteral("KI"), viagem->KmInicial},
                                     {QStringLiteral("KF"), viagem->KmFinal},
                                     {QStringLiteral("O"), viagem->ObsMotorista.left(100)},
                                     {QStringLiteral("VA"), viagem->Valor[0]},
                                     {QStringLiteral("VJ"), viagem->Valor[1]},
                                     {QStringLiteral("VP"), viagem->Valor[2]}};
        const int alteradas = executarNaViagem(c,
                                       QStringLiteral("update DocViagens set InicioJornada = :I, ChegadaCanteiro = :C, SaidaCanteiro = :S, "
                                                      "FimJornada = :F, KmInicial = :KI, KmFinal = :KF, ObsMotorista = :O, ValorAlmoco = :VA, "
                                                      "ValorJantar = :VJ, ValorPernoite = :VP where Chave_Docrec = :D"),
                                       valores);
        // No row changed means the document has no trip row yet, so it is created now.
        if (alteradas == 0)
            executarNaViagem(c,
                     QStringLiteral("insert into DocViagens (Chave_Docrec, InicioJornada, ChegadaCanteiro, SaidaCanteiro, FimJornada, KmInicial, "
                                    "KmFinal, ObsMotorista, ValorAlmoco, ValorJantar, ValorPernoite) "
                                    "values (:D, :I, :C, :S, :F, :KI, :KF, :O, :VA, :VJ, :VP)"),
                     valores);
    }
    if (abastecimentos) {
        // per document: a document with several items is linked when any of its rows is marked
        QMap<QPair<bool, int>, bool> documentos;
        // The key joins the origin with the number because the two kinds live in different tables,
        // where the same number can stand for two fuellings. Two items of one document, one marked
        // and one not, give true: the document is linked.
        for (const TAbastecimentoDaViagem &a : *abastecimentos)
            documentos[{a.Externo, a.Numint}] = documentos.value({a.Externo, a.Numint}) || a.Marcado;
        // unlinks first, so a fuelling moved between rows ends linked
        for (const bool marcados : {false, true})
            for (auto i = documentos.cbegin(); i != documentos.cend(); ++i) {
                if (i.value() != marcados)
                    continue;
                const QString tabela = i.key().first ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC");
                const QString tipo = i.key().first ? QStringLiteral("Abastecimento externo") : QStringLiteral("Abastecimento interno");
                const QVariantMap p = {{QStringLiteral("D"), documento}, {QStringLiteral("N"), i.key().second}, {QStringLiteral("T"), tipo}};
                if (!marcados) {
                    executarNaViagem(c, QStringLiteral("update %1 set VinculoCTR = NULL where NUMINT = :N and VinculoCTR = :D and Tipo = :T").arg(tabela), p);
                    continue;
                }
                // Zero rows changed is not yet an error, because the fuelling may already be
                // linked to this same document. The link is read back, and a different holder
                // raises the error before the commit, which undoes the trip row too.
                if (executarNaViagem(c, QStringLiteral("update %1 set VinculoCTR = :D where NUMINT = :N and VinculoCTR is null and Tipo = :T").arg(tabela), p) > 0)
                    continue;
                db::Dataset atual(QStringLiteral("qryVinculo"));
                abrirNaViagem(atual, c, QStringLiteral("select VinculoCTR from %1 where NUMINT = :N").arg(tabela), {{QStringLiteral("N"), i.key().second}});
                if (atual.isEmpty() || atual.field(0).asInteger() != documento)
                    throw EErro(QString::fromUtf8("O abastecimento nº %1 já está vinculado a outro documento de transporte; nada foi gravado")
                                    .arg(i.key().second));
            }
    }
    t.commit();
}

QVariant KmRodados(const QString &inicial, const QString &final)
{
    bool ok1 = false, ok2 = false;
    // Each reading is rounded before the subtraction: "1000,4" and "1250,6" become 1000 and 1251,
    // giving 251. A box that is empty or not a number fails the conversion and gives null.
    const qint64 i = std::llround(QString(inicial).replace(u',', u'.').toDouble(&ok1));
    const qint64 f = std::llround(QString(final).replace(u',', u'.').toDouble(&ok2));
    if (!ok1 || !ok2 || i < 0 || f <= 0)
        return {};
    return f - i;
}
