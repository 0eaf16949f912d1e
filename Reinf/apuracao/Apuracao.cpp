/*
 * Numbers, creates, moves and deletes the rows of [Reinf_Apurações], and turns their stored
 * statuses into texts and button states. Creation and change share the same path: check the data,
 * cut the period to the first day of its month, look for another apuração of that month, read the
 * branch's environment, then write. Refusals come back as text and an empty string means done,
 * while database failures travel as exceptions. The status functions touch no database and work on
 * values already read.
 */
#include "Reinf/apuracao/Apuracao.h"

#include "Reinf/eventos/Contribuinte.h"
#include "Reinf/transmissao/Transmissao.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>

namespace reinf {

namespace {

// Fields follow the order of RotuloDeStatus. Only the two closings name a series column, because
// only they can be undone by a reopening. RotulosDeStatus hands out a span over this static array,
// so it stays valid for the whole run.
const RotuloDeStatus kRotulos[] = {
    {"R-2010:", "R2010_status", "Não enviado", nullptr},
    {"R-2020:", "R2020_status", "Não enviado", nullptr},
    {"R-2099:", "R2099_status", "Período aberto", "Status"},
    {"R-4020:", "R4020_status", "Não enviado", nullptr},
    {"R-4099:", "R4099Fecha_status", "Período aberto", "Status_R4000"},
};

// The statement has to contain :Interno, the only parameter bound here.
void ExecutarDaApuracao(db::Connection &conexao, const QString &sql, qint64 interno)
{
    db::Dataset d(QStringLiteral("qryExclusaoReinf"));
    d.setConnection(&conexao);
    d.setSql(sql);
    d.paramByName(QStringLiteral("Interno")).setValue(interno);
    d.execSQL();
}

// Blank and "1" both count as not sent; whatever else is stored, even an unexpected value, counts
// as sent and so blocks deletion and change.
bool Enviado(const QString &status) { return !status.trimmed().isEmpty() && status.trimmed() != u"1"; }


}

// A typed number is taken as it is, without looking whether it is in use. "0", "-5", "abc", blank
// or a number too large for 64 bits all fall through to the procedure.
qint64 NumeroDaApuracao(db::Connection &conexao, const QString &digitado)
{
    bool ok = false;
    const qint64 n = digitado.trimmed().toLongLong(&ok);
    if (ok && n > 0)
        return n;
    db::Dataset p(QStringLiteral("stpBuscaNumeracao"));
    p.setConnection(&conexao);
    p.setProcedureName(QStringLiteral("PrxInternoApuracaoReinf;1"));
    // The parameter list is rebuilt by hand, so that INTERNO is the single output parameter that
    // findParam looks for after the call.
    p.params().clear();
    p.params().add(db::Param(QStringLiteral("INTERNO"), db::FieldType::Integer, db::ParamDirection::Output));
    p.prepare();
    p.execProc();
    const db::Param *numero = p.findParam(QStringLiteral("INTERNO"));
    if (!numero || numero->isNull())
        throw EErro(QString::fromUtf8("O procedimento de numeração não devolveu o número da apuração"));
    return numero->asInteger();
}

namespace {

// The apuração of the head office's month other than `exceto`, 0 when none.
qint64 ApuracaoDoMes(db::Connection &conexao, const QString &filial, const QDate &mes, qint64 exceto)
{
    db::Dataset existe(QStringLiteral("qryApuracaoDoMes"));
    existe.setConnection(&conexao);
    existe.setLockType(db::LockType::ReadOnly);
    // The range is half open: for March 2024 it takes perApur from 2024-03-01 00:00 up to, but not
    // including, 2024-04-01 00:00, so a row stored with another day or hour of the month is found
    // too.
    existe.setSql(QString::fromUtf8("select Interno from [Reinf_Apurações] where FILIAL = :Filial and perApur >= :Inicio and perApur < :Seguinte "
                                    "and Interno <> :Exceto"));
    existe.paramByName(QStringLiteral("Filial")).setValue(filial);
    existe.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(mes, QTime(0, 0)));
    existe.paramByName(QStringLiteral("Seguinte")).setValue(QDateTime(mes.addMonths(1), QTime(0, 0)));
    existe.paramByName(QStringLiteral("Exceto")).setValue(exceto);
    existe.open();
    return existe.isEmpty() ? 0 : existe.field(0).asLargeInt();
}

QString RecusaDoMes(const QString &filial, const QDate &mes, qint64 outra)
{
    return QString::fromUtf8("A matriz %1 já tem a apuração %2 do período %3").arg(filial).arg(outra).arg(mes.toString(QStringLiteral("MM/yyyy")));
}

QString RecusaDosDados(const QString &filial, const QDate &periodo)
{
    if (filial.trimmed().isEmpty())
        return QStringLiteral("Matriz deve ser informada");
    if (!periodo.isValid())
        return QString::fromUtf8("Período de apuração deve ser informado");
    return {};
}

}

// `interno` is stored as given, so the caller gets it from NumeroDaApuracao first.
QString CriarApuracao(db::Connection &conexao, qint64 interno, const QString &filial, const QDate &periodo)
{
    if (const QString r = RecusaDosDados(filial, periodo); !r.isEmpty())
        return r;
    // 2024-03-17 becomes 2024-03-01; the search, the refusal text and the stored perApur all use
    // this same date.
    const QDate mes(periodo.year(), periodo.month(), 1);
    if (const qint64 outra = ApuracaoDoMes(conexao, filial, mes, 0))
        return RecusaDoMes(filial, mes, outra);
    // Only tpAmb is used from the result, so version and validity dates are left empty.
    const auto dados = DadosDoContribuinte(conexao, {filial, {}, {}, {}, mes});
    db::Dataset d(QStringLiteral("qryApuracao"));
    d.setConnection(&conexao);
    d.setSql(QString::fromUtf8("insert into [Reinf_Apurações] (Interno, perApur, FILIAL, tpAmb) values (:Interno, :PerApur, :Filial, :TpAmb)"));
    d.paramByName(QStringLiteral("Interno")).setValue(interno);
    d.paramByName(QStringLiteral("PerApur")).setValue(QDateTime(mes, QTime(0, 0)));
    d.paramByName(QStringLiteral("Filial")).setValue(filial);
    // A branch whose environment is blank already arrives here as "2". The null, typed as a
    // string, is for a branch with no row at all.
    d.paramByName(QStringLiteral("TpAmb")).setValue(dados ? QVariant(dados->value(QStringLiteral("tpAmb"))) : QVariant(QMetaType(QMetaType::QString)));
    try {
        d.execSQL();
    } catch (const std::exception &) {
        // another workstation made the month's apuração in between: the unique key says no
        if (const qint64 outra = ApuracaoDoMes(conexao, filial, mes, 0))
            return RecusaDoMes(filial, mes, outra);
        // A failure that no other apuração of the month explains is not a refusal, and goes up
        // with its original exception.
        throw;
    }
    return {};
}

// Whether something was sent is judged by the statuses held in `a`, not by a new read of the
// table, so the caller must pass a freshly loaded one.
QString MudarApuracao(db::Connection &conexao, const ApuracaoReinf &a, const QString &filial, const QDate &periodo)
{
    if (const QString r = RecusaDosDados(filial, periodo); !r.isEmpty())
        return r;
    if (!RecusaDaExclusao(a).isEmpty())
        return QString::fromUtf8("O período e a matriz de uma apuração com registros enviados não podem ser alterados");
    const QDate mes(periodo.year(), periodo.month(), 1);
    // Its own number is left out of the search; otherwise saving the apuração with its month
    // unchanged would be refused because of itself.
    if (const qint64 outra = ApuracaoDoMes(conexao, filial, mes, a.Interno))
        return RecusaDoMes(filial, mes, outra);
    const auto dados = DadosDoContribuinte(conexao, {filial, {}, {}, {}, mes});
    db::Dataset d(QStringLiteral("qryApuracao"));
    d.setConnection(&conexao);
    d.setSql(QString::fromUtf8("update [Reinf_Apurações] set perApur = :PerApur, FILIAL = :Filial, tpAmb = :TpAmb where Interno = :Interno"));
    d.paramByName(QStringLiteral("Interno")).setValue(a.Interno);
    d.paramByName(QStringLiteral("PerApur")).setValue(QDateTime(mes, QTime(0, 0)));
    d.paramByName(QStringLiteral("Filial")).setValue(filial);
    d.paramByName(QStringLiteral("TpAmb")).setValue(dados ? QVariant(dados->value(QStringLiteral("tpAmb"))) : QVariant(QMetaType(QMetaType::QString)));
    d.execSQL();
    return {};
}

// The R-2000 columns are tested first, so with both series sent the reason names only R-2000. The
// lists also hold columns without a label in kRotulos, such as R2098_status and R4010_status.
QString RecusaDaExclusao(const ApuracaoReinf &a)
{
    for (const char *c : {"R2010_status", "R2020_status", "R2098_status", "R2099_status"})
        if (Enviado(a.Coluna(QString::fromLatin1(c))))
            return QString::fromUtf8("Este período de apuração não pode ser excluído porque possui registros R-2000 enviados para a Receita");
    for (const char *c : {"R4010_status", "R4020_status", "R4099Fecha_status", "R4099Reabre_status"})
        if (Enviado(a.Coluna(QString::fromLatin1(c))))
            return QString::fromUtf8("Este período de apuração não pode ser excluído porque possui registros R-4000 enviados para a Receita");
    return {};
}

// RecusaDaExclusao is not consulted here; the caller asks it beforehand.
void ExcluirApuracao(db::Connection &conexao, qint64 interno)
{
    conexao.beginTransaction();
    try {
        // The participants' rows go before the apuração they point to. Table names cannot be bound
        // as parameters, so they are put into the text from this fixed list.
        for (const char *t : {"Reinf_R2010", "Reinf_R2020", "Reinf_R4020"})
            ExecutarDaApuracao(conexao, QStringLiteral("delete from %1 where Interno = :Interno").arg(QString::fromLatin1(t)), interno);
        ExecutarDaApuracao(conexao, QString::fromUtf8("delete from [Reinf_Apurações] where Interno = :Interno"), interno);
        conexao.commit();
    } catch (...) {
        // Undoes the deletes already made, so that an apuração never remains with only part of its
        // rows, and the caller still gets the error.
        conexao.rollback();
        throw;
    }
}

std::span<const RotuloDeStatus> RotulosDeStatus() { return kRotulos; }

// With R2099_status "4", a Status of "2" gives "Enviado - retorno com sucesso", while a Status of
// "1" or blank gives "Período aberto". A number outside 1 to 4 gives an empty text.
QString TextoDoStatus(const RotuloDeStatus &r, const QHash<QString, QString> &colunas)
{
    bool ok = false;
    int status = colunas.value(QString::fromLatin1(r.Coluna)).trimmed().toInt(&ok);
    if (!ok)
        status = 1;
    // the closing accepted, then reopened: the period is open again
    if (status == 4 && r.Serie && colunas.value(QString::fromLatin1(r.Serie)).trimmed() != u"2")
        status = 1;
    switch (status) {
    case 1: return QString::fromUtf8(r.NaoEnviado);
    case 2: return QStringLiteral("Enviado - aguardando retorno");
    case 3: return QStringLiteral("Enviado - retorno com erro");
    case 4: return QStringLiteral("Enviado - retorno com sucesso");
    default: return {};
    }
}

BotoesDaSerie BotoesPelaSerie(const QString &status)
{
    bool ok = false;
    int s = status.trimmed().toInt(&ok);
    if (!ok)
        s = 0;
    if (s == 0 || s == 1)
        return {true, true, false};
    if (s == 2)
        return {true, false, true};
    // Reached by "3", "4" and the like: Mudam is false, which tells the window to leave its
    // buttons as they are, so the other two values carry no meaning.
    return {false, false, false};
}

}
