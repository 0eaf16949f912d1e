/*
 * Gives one situation to a list of pending payables and records it as a CRD with its history. The
 * filter is checked first, then each number typed is looked up with the same query that the save
 * uses again, so the list on screen is never taken on trust. The save runs in one transaction on
 * the caller's connection: header, payables, instalments and history rows go in together, and the
 * first number that no longer qualifies stops it. The caller's header receives its number and date
 * after the commit.
 */
#include "Sf/consultas/LoteCRD.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QSet>

namespace sf {

namespace {

// DATAFIM is exclusive. The left join keeps a payable whose supplier has no CADASTRO row, with
// Nome null, and a single instalment in 'T' or 'Q' is enough to leave the whole payable out.
const QString kDocumento = QStringLiteral(
    "select d.NUMINT, d.CODDOC as Documento, d.NUMDOC as Numero, d.FORNECEDOR as Fornecedor, c.NOMECAD as Nome,\n"
    "       d.DATAVENC as Vencimento, d.VALORLCTO as Valor\n"
    "from DOCPAG d left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
    "where d.NUMINT = :NUMINT and d.LOCAL = :LOCAL and d.DATAINC >= :DATAINI and d.DATAINC < :DATAFIM\n"
    "  and d.SITPGTO = 'P'\n"
    "  and not exists (select 1 from DOCPAGVC v where v.NUMINT = d.NUMINT and v.SITPGTO in ('T', 'Q'))");

void Definir(db::Dataset &d, const char *campo, const QVariant &valor)
{
    d.fieldByName(QString::fromUtf8(campo)).setValue(valor);
}

// Optional texts left empty are stored as null, not as an empty string.
QVariant Nulo(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }

} // namespace

void VerificarFiltroDoCRD(const FiltroDoCRD &f)
{
    if (f.Situacao.isNull() || f.Situacao.toString().trimmed().isEmpty())
        throw EErro(QStringLiteral("É preciso informar a situação."));
    if (f.Local.trimmed().isEmpty())
        throw EErro(QStringLiteral("É preciso informar o local."));
    // A half-open period would search from or to the empty date: both are asked for.
    if (!f.Inicio.isValid() || !f.Fim.isValid())
        throw EErro(QStringLiteral("É preciso informar o período de pesquisa."));
}

// Throws when the filter is incomplete or no row passes; the message is the same whichever
// condition failed.
DocumentoDoCRD BuscarDocumentoDoCRD(db::Connection &c, int numint, const FiltroDoCRD &f)
{
    VerificarFiltroDoCRD(f);
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&c);
    d.setSql(kDocumento);
    d.params().byName(QStringLiteral("NUMINT")).setValue(numint);
    d.params().byName(QStringLiteral("LOCAL")).setValue(f.Local.trimmed());
    d.params().byName(QStringLiteral("DATAINI")).setValue(QDateTime(f.Inicio, QTime(0, 0)));
    // The day after the end, at midnight, closes the period: for 1 to 31 March the query takes
    // from 1 March 00:00 up to, not including, 1 April 00:00, so a DATAINC of 31 March 18:30 is
    // in.
    d.params().byName(QStringLiteral("DATAFIM")).setValue(QDateTime(f.Fim.addDays(1), QTime(0, 0)));
    d.open();
    if (d.isEmpty())
        throw EErro(QStringLiteral("Documento não encontrado."));
    DocumentoDoCRD r;
    r.Numint = d.fieldByName(QStringLiteral("NUMINT")).asInteger();
    r.Documento = d.fieldByName(QStringLiteral("Documento")).asString();
    r.Numero = d.fieldByName(QStringLiteral("Numero")).value();
    r.Fornecedor = d.fieldByName(QStringLiteral("Fornecedor")).value();
    r.Nome = d.fieldByName(QStringLiteral("Nome")).asString();
    r.Vencimento = d.fieldByName(QStringLiteral("Vencimento")).value().toDate();
    r.Valor = d.fieldByName(QStringLiteral("Valor")).asFloat();
    return r;
}

void VerificarRepeticaoNoCRD(const std::vector<int> &lista, int numint)
{
    if (std::find(lista.begin(), lista.end(), numint) != lista.end())
        throw EErro(QStringLiteral("Documento já informado neste CRD."));
}

int AplicarCRD(db::Connection &c, CabecalhoDoCRD &cabecalho, const std::vector<int> &numints, const FiltroDoCRD &f,
               const QString &operador, const QDate &hoje)
{
    if (numints.empty())
        throw EErro(QStringLiteral("É preciso informar o(s) número(s) interno(s)."));
    VerificarFiltroDoCRD(f);
    // The list is checked again for repeats, before the transaction starts: a number given twice
    // would get two history rows.
    QSet<int> vistos;
    for (int n : numints) {
        if (vistos.contains(n))
            throw EErro(QStringLiteral("Documento já informado neste CRD."));
        vistos.insert(n);
    }
    db::TransactionGuard transacao(c);
    db::Dataset crd;
    crd.setConnection(&c);
    // An Id that finds no row, such as the 0 of a new header, appends a CRD; one that exists is
    // edited in place.
    crd.setSql(QStringLiteral("select * from CRD where Id = :ID"));
    crd.params().byName(QStringLiteral("ID")).setValue(cabecalho.Id);
    crd.open();
    if (crd.isEmpty())
        crd.append();
    else
        crd.edit();
    const QDate data = cabecalho.Data.isValid() ? cabecalho.Data : hoje;
    Definir(crd, "Situação", f.Situacao);
    Definir(crd, "Data", QDateTime(data, QTime(0, 0)));
    Definir(crd, "Local", f.Local.trimmed());
    Definir(crd, "Observação", Nulo(cabecalho.Observacao));
    crd.post();
    // Read after the post, because a new header has its number only then; the payables and the
    // history need it.
    const int id = crd.fieldByName(QStringLiteral("Id")).asInteger();

    db::Dataset historico;
    historico.setConnection(&c);
    // This condition is there to bring the columns and no rows: the dataset serves just to append.
    historico.setSql(QStringLiteral("select * from HistoricoSituacao where ID is null"));
    historico.open();
    for (int numint : numints) {
        // Found again inside the transaction: what another workstation settled meanwhile is out.
        DocumentoDoCRD doc;
        try {
            doc = BuscarDocumentoDoCRD(c, numint, f);
        } catch (const EErro &) {
            // The general "not found" is replaced by a message with the number, since the operator
            // sent a whole list. Leaving here skips the commit.
            throw EErro(QStringLiteral("O documento de número interno %1 não está mais pendente neste local e período; "
                                       "nada foi gravado.")
                            .arg(numint));
        }
        db::Params p;
        const QString docpag = QStringLiteral("update DOCPAG set [Situação] = :SITUACAO, CRD = :CRD where NUMINT = :NUMINT");
        p.parseFrom(docpag);
        p.byName(QStringLiteral("SITUACAO")).setValue(f.Situacao);
        p.byName(QStringLiteral("CRD")).setValue(id);
        p.byName(QStringLiteral("NUMINT")).setValue(numint);
        c.execute(docpag, p);
        // Same three parameter names as the DOCPAG update, so the values in `p` serve both. The
        // instalments are updated by NUMINT alone, whatever their SITPGTO.
        const QString parcelas = QStringLiteral("update DOCPAGVC set [Situação] = :SITUACAO, CRD = :CRD where NUMINT = :NUMINT");
        c.execute(parcelas, p);
        historico.append();
        Definir(historico, "Numint", numint);
        Definir(historico, "CRD", id);
        Definir(historico, "Data", QDateTime(data, QTime(0, 0)));
        Definir(historico, "Situação", f.Situacao);
        Definir(historico, "Documento", Nulo(doc.Documento));
        Definir(historico, "Numero", doc.Numero);
        Definir(historico, "Fornecedor", doc.Fornecedor);
        Definir(historico, "Nome", Nulo(doc.Nome));
        Definir(historico, "Vencimento", doc.Vencimento.isValid() ? QVariant(QDateTime(doc.Vencimento, QTime(0, 0))) : QVariant());
        Definir(historico, "Valor", doc.Valor);
        Definir(historico, "Tabela", QStringLiteral("DOCPAG"));
        Definir(historico, "IdTabela", doc.Numint);
        Definir(historico, "Local", f.Local.trimmed());
        Definir(historico, "Operador", Nulo(operador));
        historico.post();
    }
    transacao.commit();
    // Changed only after the commit, so a failed save leaves the caller's header as it was and it
    // can be tried again.
    cabecalho.Id = id;
    cabecalho.Data = data;
    return id;
}

} // namespace sf
