/*
 * Loads one stored ICMS apuração into a TApuracaoDoPeriodo, walking from the header row down to
 * the rows that hang from it. The header's NumApuração keys the adjustments, the declaratory
 * values and the obligations, while each adjustment's NumApuraçãoIT keys its own processes and
 * documents. Every dataset is opened through Abrir as read-only, and the field helpers turn a
 * missing column into an empty value.
 */
#include "fiscal/efd/ApuracaoDoPeriodo.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>

namespace fiscal::efd {

namespace {

bool Existe(db::Connection &c, const char *tabela)
{
    // Callers ask this before querying a table, because a select on a table the database lacks
    // would fail instead of returning no rows.
    return db::Catalog(c).findTable(QString::fromUtf8(tabela)).has_value();
}

QString Texto(db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->asString().trimmed() : QString();
}

// Keeps the column's own type for the fields stored as QVariant; a column that is not there gives
// an invalid QVariant.
QVariant Valor(db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f ? f->value() : QVariant();
}

// A missing column and a null both read as 0.0, so the caller cannot tell them from a stored zero.
double Numero(db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

QDate Dia(db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    // Drops the time of day; a null or missing date gives an invalid QDate, to be tested with
    // isValid().
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

// Each name in valores must appear as a :name in the SQL, so the SQL is set before the parameters
// are looked up. The dataset is given the connection's address, so the connection has to outlive
// it.
void Abrir(db::Dataset &d, db::Connection &c, const QString &sql, const std::vector<std::pair<const char *, QVariant>> &valores)
{
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (const auto &[nome, valor] : valores)
        d.paramByName(QString::fromUtf8(nome)).setValue(valor);
    d.open();
}

}

std::optional<TApuracaoDoPeriodo> ApuracaoICMSDoPeriodo(db::Connection &c, const QString &filial, const QDate &inicio, const QDate &fim)
{
    if (!Existe(c, "ApuraçãoICMSEFD"))
        return std::nullopt;
    db::Dataset cab;
    // The dates are bound as midnight and compared for equality, so an apuração of 1 to 31 January
    // is not found for 1 to 15 January. If several headers match, the lowest NumApuração is the
    // one read.
    Abrir(cab, c,
          QString::fromUtf8("select [NumApuração], SaldoCredorAnterior from [ApuraçãoICMSEFD] "
                            "where DataInicial = :DataIni and DataFinal = :DataFim and Filial = :Filial order by [NumApuração]"),
          {{"DataIni", QDateTime(inicio, QTime(0, 0))}, {"DataFim", QDateTime(fim, QTime(0, 0))}, {"Filial", filial}});
    if (cab.isEmpty())
        return std::nullopt;
    TApuracaoDoPeriodo a;
    // Read by position, so NumApuração must stay first in the select list.
    a.NumApuracao = cab.field(0).asLargeInt();
    a.SaldoCredorAnterior = Numero(cab, "SaldoCredorAnterior");
    const QVariant num = a.NumApuracao;
    // Each child table is tested on its own: a missing one leaves its list empty and the rest of
    // the apuração is still returned.
    if (Existe(c, "ApuraçãoICMSEFDIT")) {
        db::Dataset it;
        Abrir(it, c,
              QString::fromUtf8("select [NumApuraçãoIT], CodAjuste, ComplementoAjuste, ValorAjuste from [ApuraçãoICMSEFDIT] "
                                "where [NumApuração] = :Num order by CodAjuste, [NumApuraçãoIT]"),
              {{"Num", num}});
        for (; !it.eof(); it.next()) {
            TAjusteDaApuracao aj;
            aj.CodAjuste = Texto(it, "CodAjuste");
            aj.ComplementoAjuste = Texto(it, "ComplementoAjuste");
            aj.ValorAjuste = Numero(it, "ValorAjuste");
            // Column 0 is NumApuraçãoIT, the key that ties the processes and documents below to
            // this adjustment.
            const QVariant numIt = it.field(0).value();
            if (Existe(c, "ApuraçãoICMSEFDProcs")) {
                db::Dataset p;
                Abrir(p, c, QString::fromUtf8("select * from [ApuraçãoICMSEFDProcs] where [NumApuraçãoIT] = :Num order by ID"), {{"Num", numIt}});
                // The braces fill TProcessoDoAjuste in its declaration order. All five members are
                // QString, so reordering them there would swap values here without a compile
                // error.
                for (; !p.eof(); p.next())
                    aj.Processos.push_back({Texto(p, "NúmeroDA"), Texto(p, "NúmeroProc"), Texto(p, "Origem"), Texto(p, "DescriçãoProcesso"),
                                            Texto(p, "DescriçãoComplementar")});
            }
            if (Existe(c, "ApuraçãoICMSEFDDocs")) {
                db::Dataset dd;
                Abrir(dd, c, QString::fromUtf8("select * from [ApuraçãoICMSEFDDocs] where [NumApuraçãoIT] = :Num order by ID"), {{"Num", numIt}});
                for (; !dd.eof(); dd.next()) {
                    TDocumentoDoAjuste doc;
                    doc.NumEmitente = Valor(dd, "NumEmitente");
                    doc.ItemNumref = Valor(dd, "ItemNumref");
                    doc.CodDocFiscal = Texto(dd, "CodDocFiscal");
                    doc.Serie = Texto(dd, "Série");
                    doc.Subserie = Valor(dd, "Subsérie");
                    doc.Numero = Valor(dd, "Número");
                    doc.Emissao = Dia(dd, "Emissão");
                    doc.ValorAjuste = Numero(dd, "ValorAjuste");
                    doc.ChaveDocE = Texto(dd, "CHV_DOCe");
                    aj.Documentos.push_back(doc);
                }
            }
            a.Ajustes.push_back(aj);
        }
    }
    if (Existe(c, "ApuraçãoICMSEFDITValDec")) {
        db::Dataset v;
        Abrir(v, c, QString::fromUtf8("select * from [ApuraçãoICMSEFDITValDec] where [NumApuração] = :Num order by CodInfoAdicional, ID"), {{"Num", num}});
        // Filled by position too, in the order code, description, value.
        for (; !v.eof(); v.next())
            a.ValoresDeclaratorios.push_back({Texto(v, "CodInfoAdicional"), Texto(v, "DescriçãoComplementar"), Numero(v, "Valor")});
    }
    if (Existe(c, "ApuraçãoICMSEFDITOpProp")) {
        db::Dataset o;
        Abrir(o, c, QString::fromUtf8("select * from [ApuraçãoICMSEFDITOpProp] where [NumApuração] = :Num order by CodOR, ID"), {{"Num", num}});
        for (; !o.eof(); o.next()) {
            TObrigacaoARecolher ob;
            ob.CodOR = Texto(o, "CodOR");
            ob.ValorOR = Numero(o, "ValorOR");
            ob.Vencimento = Dia(o, "VencimentoOR");
            ob.CodReceita = Texto(o, "CodReceita");
            ob.NumeroProc = Texto(o, "NúmeroProc");
            ob.Origem = Texto(o, "Origem");
            ob.DescricaoProcesso = Texto(o, "DescriçãoProcesso");
            ob.DescricaoComplementar = Texto(o, "DescriçãoComplementar");
            ob.MesReferencia = Texto(o, "MêsReferência");
            a.Obrigacoes.push_back(ob);
        }
    }
    return a;
}

}
