#pragma once
// The statements of the document's own tables that the fiscal prints list beside the note: its
// instalments, categories, cost centres, NCM codes, CFOPs, salesman and provision entry, each by the document's
// internal number. One text for every print, so the DANFE and the DANFSE list the same rows.
#include "nfe/impressao/DadosDoDanfe.h"

#include <QVariantMap>
#include <vector>

namespace db {
class Connection;
class Dataset;
}
namespace report {
class Report;
}

namespace nfe {

// The document's own due date and value, then its further instalments, in due order; the
// marker "/*Valor*/" takes a condition on the value (the NFC-e lists only those of some value).
inline constexpr const char *kSqlDosVencimentos =
    "select CODDOC as Coddoc, NUMDOC as Numdoc, SERDOC as Serdoc, VALOR as Valor, SITPGTO as Sitpgto,\n"
    "DATAVENC as Datavenc, DATAPGTO as Datapgto, DESCONTO as Desconto, ACRESCIMO as Acrescimo, OUTROS as Outros,\n"
    "VALORPAGO as Valorpago from (\n"
    "select d.CODDOC, d.NUMDOC, d.SERDOC, d.VALOR, d.SITPGTO, d.DATAVENC, d.DATAPGTO, d.DESCONTO, d.ACRESCIMO,\n"
    "d.OUTROS, d.VALORPAGO from DOCREC d where d.NUMINT = :NUMINT and d.VALOR is not null\n"
    "union all\n"
    "select v.CODDOC, v.NUMDOC, v.SERDOC, v.VALOR, v.SITPGTO, v.DATAVENC, v.DATAPGTO, null, v.ACRESCIMO, null,\n"
    "v.VALORPAGO from DOCRECVC v where v.NUMINT = :NUMINT) t\n"
    "/*Valor*/\n"
    "order by Datavenc";

inline constexpr const char *kSqlDasCategorias =
    "select e.CONTAEV as contaev, ev.DESCEVENTO as descevento, e.VALOR as valor from DOCRECEV e\n"
    "left join EVENTO ev on ev.CONTAEV = e.CONTAEV where e.NUMDOC = :Numint";

inline constexpr const char *kSqlDosCentrosDeCusto =
    "select c.CONTACC as contacc, l.A09_DESCST as a09_descst, c.VALOR as valor from DOCRECCC c\n"
    "left join LCBA9 l on l.CONTACC = c.CONTACC where c.NUMDOC = :Numint";

inline constexpr const char *kSqlDosCodigosIPI =
    "select distinct r.CODIPI from DOCRECIT i inner join REF r on r.NUMREF = i.NUMREF\n"
    "where i.NUMINT = :NUMINT and r.CODIPI is not null order by r.CODIPI";

inline constexpr const char *kSqlDosCodigosFiscais =
    "select distinct c.CODFIS as codfis, c.DESCCOD as desccod from CODFIS c where c.CODFIS in (\n"
    "select d.CODFIS from DOCREC d where d.NUMINT = :Numint\n"
    "union select i.CODFIS from DOCRECIT i where i.NUMINT = :Numint) order by c.CODFIS";

inline constexpr const char *kSqlDosVendedores =
    "select v.VENDEDOR, c.NOMECAD from DOCRECVND v left join CADASTRO c on c.NUMCAD = v.VENDEDOR\n"
    "where v.NUMINT = :Numint and v.Id_item = (select min(x.Id_item) from DOCRECVND x where x.NUMINT = :Numint)";

// The lines of the document's provision entry, with the entry's date.
inline constexpr const char *kSqlDoContabil =
    "select h.NUMLCT, h.Data, l.A02_CODCTA, l.A02_D_C, l.A02_VALOR, l.A02_HISTOR, l.A02_CODDOC, l.NUMCAD, l.CONTACC, l.NUMPLC\n"
    "from LCBA2Hdr h inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT\n"
    "where h.ChaveDocrec = :Numint and h.Tipo = 'Provisão' order by l.ID";

// The document's datasets of a print: their statements above, read-only on `conexao` with no
// time-out, published to the report as "Vencimentos", "Categorias", "CentrosDecusto",
// "CodigoIPI", "CodigosFiscais", "Vendedores" and "Contabil".
struct ConjuntosDoDocumento {
    db::Dataset &Vencimentos, &Categorias, &CentrosDeCusto, &CodigoIPI, &CodigosFiscais, &Vendedores, &Contabil;
};
void PrepararConjuntosDoDocumento(const ConjuntosDoDocumento &c, db::Connection *conexao, report::Report &relatorio);

// A dataset the print fills itself: the declared columns, so a model is designed on them
// before any document is read.
void DeclararColunas(db::Dataset &d, const std::vector<ColunaDoDanfe> &colunas);
// A local dataset refilled with the rows, each column by its name (a null leaves it empty).
void PreencherConjunto(db::Dataset &d, const std::vector<ColunaDoDanfe> &colunas, const std::vector<QVariantMap> &linhas);

}
