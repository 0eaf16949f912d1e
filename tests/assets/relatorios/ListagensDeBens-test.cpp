// The two listings of assets by cost centre and place on a company made by the program: today's
// allocation whatever the position date, the assets written off before it left out unless
// asked for, and the periods that ended, never the one in force.
#include "assets/relatorios/ListagensDeBens.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <gtest/gtest.h>

using testsupport::textos;

namespace listagens_de_bens_teste {

class ListagensDeBens : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Oficina'), ('02', 'Obra'), ('03', 'Pátio')",
                 "insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz'), ('002', 'Canteiro'), ('003', 'Depósito')",
                 "insert into BENS (NUMBEM, DESRESBEM, SITBEM, DTAAQS, CONTACC, LOCAL, DATASIT) values "
                 "(1, 'Trator', 'A', '2025-01-10', '01', '001', null), (2, 'Mesa', 'B', '2025-01-20', '01', '001', '2025-05-01'), "
                 "(3, 'Serra', 'A', '2025-09-01', '01', '001', null)",
                 "insert into BensContacc (NUMBEM, Data, Contacc, Local) values (1, '2025-06-01', '02', '002'), (1, '2026-02-01', '03', '003')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static QStringList Impresso(TListagemDeBens &janela, const QStringList &nomes)
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        QStringList l;
        for (const QString &n : nomes)
            l << textos(tela->Preparado(), n).join(u',');
        return l;
    }
};

TEST_F(ListagensDeBens, AtualEHistorico)
{
    TListagemDeBensPorCentroDeCustoELocal atual(nullptr);
    atual.edtData->setDate(QDate(2025, 6, 1));
    EXPECT_EQ(atual.DescricaoDasOpcoes(), QString::fromUtf8("Posição dos bens em 01/06/2025\r\nApresentando apenas os bens ativos na data"));
    const QStringList nomes{QStringLiteral("detBem"), QStringLiteral("detCentroCusto"), QStringLiteral("detLocal")};
    EXPECT_EQ(Impresso(atual, nomes),
              (QStringList{QStringLiteral("1 - Trator"), QString::fromUtf8("03 - Pátio"), QString::fromUtf8("003 - Depósito")}));
    atual.cbxMostrarBaixados->setChecked(true);
    EXPECT_EQ(Impresso(atual, nomes).value(0), QStringLiteral("1 - Trator,2 - Mesa"));

    TListagemDeBensPorCentroDeCustoHistorico historico(nullptr);
    historico.edtData->setDate(QDate(2026, 6, 1));
    EXPECT_EQ(Impresso(historico, {QStringLiteral("detBem"), QStringLiteral("detVigenteAte"), QStringLiteral("detCentroCusto"),
                                   QStringLiteral("detLocal")}),
              (QStringList{QStringLiteral("1 - Trator,3 - Serra"), QString::fromUtf8("Vigente até 01/06/2025,Vigente até 01/02/2026"),
                           QStringLiteral("01 - Oficina,02 - Obra"), QStringLiteral("001 - Matriz,002 - Canteiro")}));
}

}
