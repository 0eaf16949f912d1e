// The equipment listing: machines of a model with group and manufacturer at two places of two
// branches, and one whose model has no group (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/ListagemDeEquipamentos.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <gtest/gtest.h>

using testsupport::textos;

namespace {

class ListagemDeEquipamentos : public FrotaDaOS {};

// Each equipment's row and the line under it; a model without group keeps its machine out.
TEST_F(ListagemDeEquipamentos, LinhaEComplemento)
{
    Maquina(QStringLiteral("EQ-A"), 1, {}, QStringLiteral("PAT"));
    Maquina(QStringLiteral("EQ-B"), 2, {}, QStringLiteral("X2"));
    Maquina(QStringLiteral("EQ-C"), 3, {});
    for (const char *sql : {
             "insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('CARG', 'Carregadeiras')",
             "insert into CADASTRO (NUMCAD, NOMECAD) values (77, 'Fábrica Norte')",
             "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Filial Sul')",
             "update MODELOSM set Grupo = 'CARG', Fabricante = 77 where CODIGO = 'CAT'",
             "insert into MODELOSM (CODIGO, DESCRICAO, Ativo) values ('ZZ', 'Sem grupo', 'S')",
             "update Veículo set MODELO = 'ZZ' where Veículo = 3",
             "update EQUIPSM set Ambiente = 'Mina' where PREFIXO = 'EQ-A'",
         })
        Sql(QString::fromUtf8(sql));
    TListagemDeEquipamentos j;
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    const report::PreparedReport &p = tela->Preparado();
    QStringList linhas;
    const QStringList equipamento = textos(p, QStringLiteral("DetEquipamento"));
    for (qsizetype i = 0; i < equipamento.size(); ++i)
        linhas << QStringList{equipamento[i], textos(p, QStringLiteral("DetGrupo")).value(i), textos(p, QStringLiteral("DetLocal")).value(i),
                              textos(p, QStringLiteral("DetFabricante")).value(i), textos(p, QStringLiteral("DetFilial")).value(i),
                              textos(p, QStringLiteral("DetAmbiente")).value(i)}
                      .join(u'|');
    linhas.sort(); // the operator picks the order
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("EQ-A|Carregadeiras|Local: PAT - Pátio|Fabricante: Fábrica Norte|Filal: 01 - Matriz|Ambiente: Mina"),
                                   QString::fromUtf8("EQ-B|Carregadeiras|Local: X2 - Obra|Fabricante: Fábrica Norte|Filal: 02 - Filial Sul|Ambiente: ")}));
}

}
