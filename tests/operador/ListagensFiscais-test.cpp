// The interstate operations from "Relatório" > "ICMS": period, branch and first page typed,
// previewed with the exits to other states only, then with the branch's own state ticked.
#include "operador/Operador.h"

#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QApplication>
#include <QCheckBox>

using namespace operador;

namespace {

class ListagensFiscais : public SuiteConectada {
protected:
    // The texts of the preview the window opens, which it then closes.
    QStringList Visualizado(QWidget *janela)
    {
        // The window keeps what was typed in it, so a test can call this again after changing a
        // single option.
        Clicar(janela, QStringLiteral("Visualizar"));
        TVisualizacaoDeRelatorio *previa = nullptr;
        // EXPECT is used because GoogleTest's ASSERT macros need a function returning void, and
        // this one returns the list. A failed wait therefore runs on, and the null check below is
        // what keeps the pointer from being followed.
        EXPECT_TRUE(Esperar([&] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                    previa = v;
            return previa != nullptr;
        })) << respostas.TextosMostrados().join(u'\n').toStdString();
        QStringList textos;
        if (!previa)
            return textos;
        // Texts from all the pages go into one flat list, in page order. The caller can find a
        // value wherever it was printed but can't tell which page or column it came from.
        for (const auto &p : previa->Preparado().pages)
            for (const auto &i : p.items)
                textos << i.text();
        // Closing matters to the next call: the search above accepts a visible preview with pages,
        // so one left open could be taken for the new one and give the old texts.
        previa->close();
        respostas.Concluir();
        return textos;
    }
};

TEST_F(ListagensFiscais, OperacoesInterestaduaisComOProprioEstadoPedido)
{
    // The branch is in MG. Of the two customers below one is in SP and the other in MG, which
    // makes one sale interstate and the other internal.
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ESTADO) values ('07', 'Filial Sete', '000707', '707.707', 'MG')"));
    Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('077', 'Depósito Sete', '07')"));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO) values (8801, 'Cliente Paulista', '88010000000101', 'SP'), "
                            "(8802, 'Cliente Mineiro', '88020000000102', 'MG')"));
    // Both sales leave the same branch within February, so period and branch can't tell them
    // apart. They differ in the customer's state and, to match, in the fiscal code: 6102 for the
    // sale to another state, 5102 for the one inside MG.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, NUMDOC, "
                            "SERDOC, CODFIS) values (9101, 'Venda', 'S', 8801, '077', '07', '2026-02-03 00:00:00', '2026-02-03 00:00:00', 150, 'P', "
                            "'NF', 4401, '1', '6102'), (9102, 'Venda', 'S', 8802, '077', '07', '2026-02-04 00:00:00', '2026-02-04 00:00:00', 90, 'P', "
                            "'NF', 4402, '1', '5102')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("ICMS"), QString::fromUtf8("Listagem de operações interestaduais...")},
                            QString::fromUtf8("Listagem de Operações Interestaduais"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/02/26"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("28/02/26"));
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("07"));
    Preencher(janela, QString::fromUtf8("Página inicial"), QStringLiteral("15"));
    respostas.Concluir();

    QStringList textos = Visualizado(janela);
    EXPECT_TRUE(textos.contains(QStringLiteral("4401"))) << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("4402"))) << textos.join(u'|').toStdString();
    // The number typed as the first page is the one printed: 15, not 1.
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Página : 15"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Emitente : Filial Sete"))) << textos.join(u'|').toStdString();

    auto *proprio = janela->findChild<QCheckBox *>(QStringLiteral("cbxProprioEstado"));
    ASSERT_NE(proprio, nullptr);
    // The box has to start unticked, because the first preview stands for the default and the
    // click below must tick it, not clear it. It is found by object name but clicked by its
    // caption, and the check after the click shows that both lead to the same box.
    ASSERT_FALSE(proprio->isChecked());
    Clicar(janela, QString::fromUtf8("Listar também as saídas para o estado da filial"));
    ASSERT_TRUE(proprio->isChecked());
    // Period, branch and page are still those typed above, so the added 4402 comes from the box
    // alone. 4401 must remain: the option adds to the list and doesn't replace it.
    textos = Visualizado(janela);
    EXPECT_TRUE(textos.contains(QStringLiteral("4401"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("4402"))) << textos.join(u'|').toStdString();
}

}
