// The company's own menu items in a real main window: built at connection and at every system
// switch, removed at disconnection, granted by the operator's group by their names.
#include "Repositorio/core/Conexao.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/Formularios.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "mainwindow/servicos/EdicaoGrupoOperadores.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuAgregado.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/JanelaConectada.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Runs against a whole window from JanelaConectada. Items come from the rows found at connection,
// so the tests write their rows and operators before abrir().
class JanelaComItensDoUsuario : public JanelaConectada {
protected:
    // valores goes into the statement as written: eight SQL values in the order of the columns,
    // with texts quoted and null for a generic system, no parent or no routine. The database gives
    // idMenuAgr.
    void itemDoUsuario(const QString &valores) const
    {
        executar(QStringLiteral("insert into MenuAgr (Modulo, Grupo, MenuDe, Ordem, Legenda, Hint, Nome, fkPrgAgr) values (")
                 + valores + u')');
    }
    // The name of the last item written.
    QString ultimoNome() const
    {
        // The highest key is the row just written, so this must be called before the next insert.
        // Key 12 with Nome 'Permitido' gives _MenuAgr_12_Permitido.
        return NomeDoItemDoMenuAgregado(valor(QStringLiteral("select max(idMenuAgr) from MenuAgr")).toInt(),
                                        valor(QStringLiteral("select Nome from MenuAgr where idMenuAgr=(select "
                                                             "max(idMenuAgr) from MenuAgr)"))
                                            .toString());
    }
    QStringList doUsuario(const char *menu) const
    {
        // Captions in menu order, one level deep. The separator carries a name of the same kind
        // and appears as an empty text; a menu that is not there gives an empty list.
        QStringList r;
        if (QMenu *m = janela->menuBar()->findChild<QMenu *>(QLatin1String(menu)))
            for (QAction *a : m->actions())
                if (EhItemDoMenuAgregado(a->objectName()))
                    r << a->text();
        return r;
    }
    QAction *acao(const QString &nome) const { return item(nome); }
};

// A converted report shows under "Relatório", after the separator, in its own system only, a
// generic one in every system; disconnecting takes them out.
TEST_F(JanelaComItensDoUsuario, RelatoriosConvertidosAparecemNoSeuSistemaESaemAoDesconectar)
{
    executar(QStringLiteral("insert into RELGER (NUMERO, CODIGO, TITULO, SISTEMA) values (1, '01', 'Vendas do mês', 'SF'), "
                            "(2, '01', 'Saldos', 'BO'), (3, '01', 'Geral', null)"));
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // Geral precedes Vendas do mês because the conversion takes generic rows first; Saldos belongs
    // to BO and is left out.
    EXPECT_EQ(doUsuario("Relatorio"), (QStringList{QString(), QStringLiteral("Geral"), QStringLiteral("Vendas do mês")}));
    QMenu *relatorio = janela->menuBar()->findChild<QMenu *>(QStringLiteral("Relatorio"));
    QAction *separador = relatorio->findChild<QAction *>(QStringLiteral("_MenuAgr_SepRelatorio"));
    ASSERT_NE(separador, nullptr);
    EXPECT_TRUE(separador->isSeparator());
    for (QAction *a : relatorio->actions())
        if (EhItemDoMenuAgregado(a->objectName()) && !a->isSeparator())
            EXPECT_TRUE(a->isEnabled() && a->isVisible()) << a->objectName().toStdString();

    janela->SelecionarSistema(QStringLiteral("BO"));
    EXPECT_EQ(doUsuario("RelatorioMB"), (QStringList{QString(), QStringLiteral("Geral"), QStringLiteral("Saldos")}));
    janela->SelecionarSistema(QStringLiteral("SF"));
    EXPECT_EQ(doUsuario("Relatorio").size(), 3) << "one set after each switch";

    // A click runs the item's routine: the report's model is previewed.
    {
        // The insert gave the row no MODELO, so a one-page report is stored in it first. The block
        // ends the dataset's life before the click makes the preview read the row.
        report::Report r;
        report::Page &p = r.addPage();
        p.addBand(report::BandType::ReportTitle, QStringLiteral("bndTitulo"), QRectF(36, 36, 684, 20))
            .addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, 400, 14), QStringLiteral("Vendas do mês"));
        db::Dataset relger;
        relger.setConnection(&ModuloDados->EmpresaAdm);
        relger.setSql(QStringLiteral("select * from RELGER where NUMERO=1"));
        relger.open();
        relger.edit();
        relger.fieldByName(QStringLiteral("VERSAO")).setValue(QStringLiteral("Fastreport 3"));
        relger.fieldByName(QStringLiteral("MODELO")).setValue(ModeloDoRelatorio(r));
        relger.post();
    }
    // The conversion chose the key, so it is read back by caption. The name is then made with an
    // empty Nome, such as _MenuAgr_7_ for key 7.
    const QString vendas = valor(QStringLiteral("select idMenuAgr from MenuAgr where Legenda='Vendas do mês'")).toString();
    ASSERT_NE(acao(NomeDoItemDoMenuAgregado(vendas.toInt(), QString())), nullptr);
    acao(NomeDoItemDoMenuAgregado(vendas.toInt(), QString()))->trigger();
    EXPECT_TRUE(presenter.texts().isEmpty()) << mostrado().toStdString();
    auto *previa = janela->findChild<report::PreviewWindow *>(QStringLiteral("PreviaDoRelger"));
    ASSERT_NE(previa, nullptr);
    EXPECT_TRUE(previa->isVisible());
    // One page, as in the model stored above, shows that the preview came from the row's MODELO.
    EXPECT_EQ(previa->report().pages.size(), 1u);

    janela->Desconectar();
    // findChildren goes down through submenus too, so an item left at any depth fails.
    for (QMenu *m : janela->menuBar()->findChildren<QMenu *>())
        for (QAction *a : m->actions())
            EXPECT_FALSE(EhItemDoMenuAgregado(a->objectName())) << a->objectName().toStdString();
}

// An operator gets a user item only when his group's permissions name it; by name it is refused
// as any other item.
TEST_F(JanelaComItensDoUsuario, OperadorSoUsaOItemQueOGrupoNomeia)
{
    // No routine 77 or 78 is written, so running an allowed item ends in the message that its
    // program was not found. That message is how the test tells a passed permission check from a
    // refusal.
    itemDoUsuario(QStringLiteral("'SF', 'Relatório', null, 10, 'Permitido', null, 'Permitido', 77"));
    const QString permitido = ultimoNome();
    itemDoUsuario(QStringLiteral("'SF', 'Relatório', null, 20, 'Negado', null, 'Negado', 78"));
    const QString negado = ultimoNome();
    // The permission is the full item name with its key, which is why each name is taken right
    // after its insert.
    operador(QStringLiteral("ana"), QStringLiteral("FIN"), {permitido});
    abrir(QStringLiteral("ana"), QStringLiteral("senha-ana"));
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_FALSE(janela->Administrador);
    ASSERT_NE(acao(permitido), nullptr);
    ASSERT_NE(acao(negado), nullptr);
    EXPECT_TRUE(acao(permitido)->isEnabled());
    EXPECT_FALSE(acao(negado)->isEnabled());
    EXPECT_TRUE(janela->menuBar()->findChild<QMenu *>(QStringLiteral("Relatorio"))->menuAction()->isVisible());

    EXPECT_FALSE(ExecutarItemDoMenu(negado));
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Operador sem permissão para a opção 'Negado'")});
    // True says the item was allowed and run, even though its routine is missing.
    EXPECT_TRUE(ExecutarItemDoMenu(permitido));
    // The texts pile up: the refusal is the first, the missing program the second.
    ASSERT_EQ(presenter.texts().size(), 2) << mostrado().toStdString();
    EXPECT_TRUE(presenter.texts().last().startsWith(QStringLiteral("Programa nº 77 não foi encontrado")));
}

// The group editor lists the user items of the chosen system and the generic ones, named as
// the permissions name them.
TEST_F(JanelaComItensDoUsuario, GrupoDeOperadoresListaOsItensDoUsuarioDeCadaSistema)
{
    itemDoUsuario(QStringLiteral("'SF', 'Relatório', null, 10, 'Do SF', null, 'DoSF', 1"));
    const QString doSF = ultimoNome();
    itemDoUsuario(QStringLiteral("'BO', 'Relatório', null, 10, 'Do BO', null, 'DoBO', 1"));
    const QString doBO = ultimoNome();
    // Pasta is a folder without a routine, and its key becomes the MenuDe of Dentro. Both have a
    // null Modulo, so they belong to both systems looked at below.
    itemDoUsuario(QStringLiteral("null, 'Tabela', null, 10, 'Pasta', null, 'Pasta', null"));
    const int pasta = valor(QStringLiteral("select max(idMenuAgr) from MenuAgr")).toString().toInt();
    itemDoUsuario(QStringLiteral("null, 'Tabela', %1, 10, 'Dentro', null, 'Dentro', 1").arg(pasta));
    const QString dentro = ultimoNome();
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("GrupoOperadores"))) << mostrado().toStdString();
    auto *grupo = janela->findChild<TEdicaoGrupoOperadorSF *>();
    ASSERT_NE(grupo, nullptr);
    // count() is compared with 1, so a code listed twice fails as well as a missing one.
    EXPECT_EQ(grupo->Codigos.count(doSF), 1);
    EXPECT_EQ(grupo->Codigos.count(dentro), 1);
    EXPECT_FALSE(grupo->Codigos.contains(doBO));
    ASSERT_NE(grupo->ObterNo(dentro), nullptr);
    // The tree repeats the nesting of the rows: Dentro under Pasta under the Tabela node, whose
    // text is compared by its first six letters only.
    EXPECT_EQ(grupo->ObterNo(dentro)->parent()->text(0), QStringLiteral("Pasta"));
    EXPECT_EQ(grupo->ObterNo(dentro)->parent()->parent()->text(0).left(6), QStringLiteral("Tabela"));

    const auto tesouraria = grupo->lstModulos->findItems(QStringLiteral("Tesouraria"), Qt::MatchExactly);
    ASSERT_EQ(tesouraria.size(), 1);
    // The choice of another system replaces the codes: DoBO comes in, DoSF goes, and the generic
    // Dentro stays once.
    grupo->SelecionarSistema(tesouraria.first());
    EXPECT_EQ(grupo->Codigos.count(doBO), 1) << mostrado().toStdString();
    EXPECT_EQ(grupo->Codigos.count(dentro), 1);
    EXPECT_FALSE(grupo->Codigos.contains(doSF));
}

}
