/*
 * Sets up the five query datasets of a receivable document and fills the local datasets that a
 * print builds in memory. PrepararConjuntosDoDocumento only assigns the connection and SQL; the
 * caller still has to set the document number and open them. For local datasets, DeclararColunas
 * must come before PreencherConjunto, with the same column list.
 */
#include "nfe/impressao/ConjuntosDoDocumento.h"

#include "Repositorio/core/ModuloDados.h"

namespace nfe {

void PrepararConjuntosDoDocumento(const ConjuntosDoDocumento &c)
{
    for (db::Dataset *d : {&c.Vencimentos, &c.Categorias, &c.CentrosDeCusto, &c.CodigosFiscais, &c.Vendedores}) {
        // Without a data module the connection is null, so the datasets can still be set up,
        // though not yet read.
        d->setConnection(ModuloDados ? &ModuloDados->EmpresaAdm : nullptr);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    // The document's own row counts as an instalment only when it has a value. "union all" keeps
    // two instalments with identical data, which a plain union would merge. DOCRECVC rows give
    // null for discount and other amounts, to match the columns of the first half.
    c.Vencimentos.setSql(QString::fromUtf8(
        "select CODDOC as Coddoc, NUMDOC as Numdoc, SERDOC as Serdoc, VALOR as Valor, SITPGTO as Sitpgto,\n"
        "DATAVENC as Datavenc, DATAPGTO as Datapgto, DESCONTO as Desconto, ACRESCIMO as Acrescimo, OUTROS as Outros,\n"
        "VALORPAGO as Valorpago from (\n"
        "select d.CODDOC, d.NUMDOC, d.SERDOC, d.VALOR, d.SITPGTO, d.DATAVENC, d.DATAPGTO, d.DESCONTO, d.ACRESCIMO,\n"
        "d.OUTROS, d.VALORPAGO from DOCREC d where d.NUMINT = :NUMINT and d.VALOR is not null\n"
        "union all\n"
        "select v.CODDOC, v.NUMDOC, v.SERDOC, v.VALOR, v.SITPGTO, v.DATAVENC, v.DATAPGTO, null, v.ACRESCIMO, null,\n"
        "v.VALORPAGO from DOCRECVC v where v.NUMINT = :NUMINT) t\n"
        "/*Valor*/\n"
        "order by Datavenc"));
    // Here and in the cost centre query the internal number is compared with NUMDOC, not NUMINT.
    c.Categorias.setSql(QString::fromUtf8("select e.CONTAEV as contaev, ev.DESCEVENTO as descevento, e.VALOR as valor from DOCRECEV e\n"
                                          "left join EVENTO ev on ev.CONTAEV = e.CONTAEV where e.NUMDOC = :Numint"));
    c.CentrosDeCusto.setSql(QString::fromUtf8("select c.CONTACC as contacc, l.A09_DESCST as a09_descst, c.VALOR as valor from DOCRECCC c\n"
                                              "left join LCBA9 l on l.CONTACC = c.CONTACC where c.NUMDOC = :Numint"));
    // The document's own CFOP and those of its items are merged, so a code used by both, or by
    // several items, is listed once.
    c.CodigosFiscais.setSql(QString::fromUtf8("select distinct c.CODFIS as codfis, c.DESCCOD as desccod from CODFIS c where c.CODFIS in (\n"
                                              "select d.CODFIS from DOCREC d where d.NUMINT = :Numint\n"
                                              "union select i.CODFIS from DOCRECIT i where i.NUMINT = :Numint) order by c.CODFIS"));
    // The lowest Id_item picks the first seller; the left join keeps the row even when the seller
    // has no registration.
    c.Vendedores.setSql(QString::fromUtf8("select v.VENDEDOR, c.NOMECAD from DOCRECVND v left join CADASTRO c on c.NUMCAD = v.VENDEDOR\n"
                                          "where v.NUMINT = :Numint and v.Id_item = (select min(x.Id_item) from DOCRECVND x where x.NUMINT = :Numint)"));
}

void DeclararColunas(db::Dataset &d, const std::vector<ColunaDoDanfe> &colunas)
{
    d.setLocal(true);
    for (const auto &c : colunas)
        d.addField(QString::fromUtf8(c.Nome), c.Tipo);
}

void PreencherConjunto(db::Dataset &d, const std::vector<ColunaDoDanfe> &colunas, const std::vector<QVariantMap> &linhas)
{
    d.close();
    d.open();
    for (const QVariantMap &linha : linhas) {
        d.append();
        for (const auto &c : colunas) {
            const QString nome = QString::fromUtf8(c.Nome);
            const auto v = linha.constFind(nome);
            // A column missing from the map is treated like a null one: the field is not set in
            // the new row.
            if (v != linha.cend() && !v->isNull())
                d.fieldByName(nome).setValue(*v);
        }
        d.post();
    }
    // Leaves the cursor on the first row rather than on the last one appended.
    d.first();
}

}
