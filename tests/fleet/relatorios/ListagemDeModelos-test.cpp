// The model listing: a model with two compartments, one of them with two components, and a
// model with none (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/ListagemDeModelos.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <gtest/gtest.h>

using testsupport::textos;

namespace {

class ListagemDeModelos : public FrotaDaOS {};

// A page per model; each compartment under its model, each component under its compartment;
// a model or compartment without details prints all the same.
TEST_F(ListagemDeModelos, ModelosCompartimentosEComponentes)
{
    for (const char *sql : {
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo) values ('ZZ', 'Sem compartimentos', 'S')",
             "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('TRN', 'Transmissão')",
             "insert into REF (Numref, Ident) values (501, 'Filtro de óleo'), (502, 'Óleo 15W40')",
             "insert into COMPARTMOD (Modelo, Compartimento, Complemento) values ('CAT', 'MOT', 'Diesel'), ('CAT', 'TRN', null)",
             "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 501, 1 from COMPARTMOD where Compartimento = 'MOT'",
             "insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 502, 12 from COMPARTMOD where Compartimento = 'MOT'",
         })
        Sql(QString::fromUtf8(sql));
    TListagemDeModelos j;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    const report::PreparedReport &p = tela->Preparado();
    ASSERT_EQ(p.pages.size(), 2u);
    QStringList impresso;
    for (const auto &pagina : p.pages) {
        QStringList l;
        for (const auto &i : pagina.items)
            if (i.name == u"DetCodigo" || i.name == u"DetDescricaoCompartimento" || i.name == u"DetDescricaoProduto" || i.name == u"DetQuantidade")
                l << i.text();
        impresso << l.join(u'|');
    }
    EXPECT_EQ(impresso, (QStringList{QString::fromUtf8("CAT|Motor|1|Filtro de óleo|12|Óleo 15W40|Transmissão"), QStringLiteral("ZZ")}));
}

}
