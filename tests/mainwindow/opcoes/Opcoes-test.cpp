// The options window opened from "O&pções..." of a real main window: which pages each
// operator sees, the workstation's registry values, the company name in the title, the
// administrator login kept without a password, one transaction per apply, and the menu items
// that follow the company's options once the window closes.
#include "support/OpcoesPeloMenu.h"

#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

// The helpers either drive an open TOpcoesSF as an operator would or go straight to the database,
// so a test can compare what the window shows with what is stored.
class Opcoes : public OpcoesPeloMenu {
protected:
    // Returns the tab texts in tab order. A hidden page still counts in count(), so each one is
    // asked for its visibility. The tests compare the whole list, so moving, renaming or adding a
    // page changes their expectations.
    static QStringList paginasVisiveis(const TOpcoesSF &janela)
    {
        QStringList r;
        for (int i = 0; i < janela.pgcOpcoes->count(); ++i)
            if (janela.pgcOpcoes->isTabVisible(i))
                r << janela.pgcOpcoes->tabText(i);
        return r;
    }
    // Replaces the whole content through key events instead of setText, so the edit reacts as it
    // does to an operator's typing. The first key overwrites the selection made by selectAll.
    static void digitar(QLineEdit *edicao, const QString &texto)
    {
        edicao->setFocus();
        edicao->selectAll();
        // keyClicks with an empty string sends no key at all, which would leave the old text in
        // place. Delete on the selection is what empties the edit.
        if (texto.isEmpty())
            QTest::keyClick(edicao, Qt::Key_Delete);
        else
            QTest::keyClicks(edicao, texto);
    }
    // CONFIG.PRINCIPAL as the data module reads it.
    QString principal() const
    {
        // EmbaralharTexto works in place on the ANSI bytes, so the text is converted before it and
        // back after it. The final trimmed drops both the padding and the last line break: a
        // stored "Administrador=sa\r\n" comes back as "Administrador=sa".
        QByteArray texto = TextoParaAnsi(valor(QStringLiteral("select PRINCIPAL from CONFIG")).toString());
        EmbaralharTexto(texto);
        return AnsiParaTexto(texto).trimmed();
    }
    // Counterpart of principal(): it leaves CONFIG with exactly one row, whatever was there
    // before, holding the list scrambled by the same EmbaralharTexto call.
    void gravarPrincipal(const QString &lista) const
    {
        // The blanks are added before scrambling, so they are scrambled too and principal() can
        // trim them after reading. leftJustified does not cut a list longer than 250 bytes.
        QByteArray texto = TextoParaAnsi(lista).leftJustified(250, ' ');
        EmbaralharTexto(texto);
        executar(QStringLiteral("delete from CONFIG"));
        db::Connection c;
        c.setConnectionString(conexao(kAdmin, kSenha));
        c.open();
        // The scrambled text travels as a parameter because it may hold characters, such as a
        // quote, that would break an SQL literal.
        db::Params p;
        p.add(db::Param(QStringLiteral("p"), db::FieldType::String));
        p.byName(QStringLiteral("p")).setValue(AnsiParaTexto(texto));
        c.execute(QStringLiteral("insert into CONFIG (PRINCIPAL) values (:p)"), p);
        c.close();
    }
    // The flag lives in PARFN once the company parameters moved there, in PEMPRESA before.
    void adiantamento(bool ligado) const
    {
        const QString v = ligado ? QStringLiteral("'S'") : QStringLiteral("'N'");
        // The first update throws where PARFN has no such column, and PEMPRESA is tried then. An
        // exception from the second update is not caught, so it reaches the test.
        try {
            executar(QStringLiteral("update PARFN set UsarAdiantamento = ") + v);
        } catch (const std::exception &) {
            executar(QStringLiteral("update PEMPRESA set UsarAdiantamento = ") + v);
        }
    }

    // The parameter tables that the first test empties and then expects to find with one row each.
    static constexpr const char *kParametros[] = {"PEMPRESA", "PARFN", "PARHIS", "Parimg", "PARFROTA", "PARTS", "PARAMPI"};
};

// All the parameter tables are emptied after the connection is made, so the rows counted at the
// end can only come from opening the options window.
TEST_F(Opcoes, AdministradorVeAsPaginasDaEmpresaEPempresaVaziaGanhaSuaLinha)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(janela->Administrador);
    for (const char *tabela : kParametros)
        executar(QStringLiteral("delete from ") + QLatin1String(tabela));
    opcoes([](TOpcoesSF &j) {
        EXPECT_EQ(paginasVisiveis(j), (QStringList{"Usuário", "Financeiro", "Empresa", "Máscaras", "Segurança", "Contabilidade",
                                                 "Ativo", "ICMS e IPI", "Serviços", "Operacional", "Transportes", "Estoque",
                                                 "Compras", "Vendas", "Decoração", "Shopping", "Manutenção", "Pneu"}));
        // Creating the missing rows must not count as a change by the operator: the window starts
        // on the user's page with nothing to apply.
        EXPECT_EQ(j.pgcOpcoes->currentWidget(), j.tbsUsuario);
        EXPECT_FALSE(j.btnAplicar->isEnabled());
        EXPECT_FALSE(j.chkUsarRegMov->isVisible());
        EXPECT_TRUE(j.tblPEmpresa.isActive());
        EXPECT_EQ(j.edtAdministrador->text(), QString());
        // The security page keeps no password box.
        for (QLineEdit *e : j.tbsSeguranca->findChildren<QLineEdit *>())
            EXPECT_NE(e->echoMode(), QLineEdit::Password);
        // The window is left with Cancel, so nothing is applied. The single row found in each
        // table afterwards was therefore written on opening and survives the cancellation.
        ui::setModalResult(&j, int(ui::ModalResult::Cancel));
    });
    for (const char *tabela : kParametros)
        EXPECT_EQ(valor(QStringLiteral("select count(*) from ") + QLatin1String(tabela)).toInt(), 1) << tabela;
}

// Two sessions share the same registry values. The first operator does not see the number boxes
// and must leave 120 and 45 alone; the administrator sees them, raises one and must leave the
// other as it was.
TEST_F(Opcoes, NumerosDasNotasSoSeGravamOndeForamLidos)
{
    TRegistro registro;
    registro.GravarInteiro(QStringLiteral("PrimeiraNota"), 120);
    registro.GravarInteiro(QStringLiteral("PrimeiraNFE"), 45);
    operador(QStringLiteral("joana"), QStringLiteral("G1"), {});
    abrir(QStringLiteral("joana"), QStringLiteral("senha-joana"));
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // Without the finance parameters the boxes are hidden and the stored numbers stay.
    opcoes([](TOpcoesSF &j) {
        EXPECT_FALSE(j.speNumeroNotaFiscal->isVisible());
        // Clicking another box gives OK a real change to save. Without it the unchanged numbers
        // would say little about what an apply writes.
        j.chkAviso1->click();
        j.btnOK->click();
    });
    EXPECT_EQ(registro.LerInteiro(QStringLiteral("PrimeiraNota")), 120);
    EXPECT_EQ(registro.LerInteiro(QStringLiteral("PrimeiraNFE")), 45);
    // Whatever the first operator's click left in MostrarPendencias must show in chkAviso1 for the
    // administrator, since the value belongs to the workstation and not to the login.
    const bool pendencias = registro.LerBooleano(QStringLiteral("MostrarPendencias"));

    // The first operator's main window is destroyed before another one is opened under the
    // administrator's login.
    janela.reset();
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    opcoes([&](TOpcoesSF &j) {
        EXPECT_TRUE(j.speNumeroNotaFiscal->isVisible());
        EXPECT_EQ(j.speNumeroNotaFiscal->value(), 120);
        EXPECT_EQ(j.speNumeroNFE->value(), 45);
        EXPECT_EQ(j.chkAviso1->isChecked(), pendencias);
        EXPECT_FALSE(j.btnAplicar->isEnabled());
        // Only the first number changes, from 120 to 121. The second must still read 45 after OK.
        j.speNumeroNotaFiscal->setValue(121);
        EXPECT_TRUE(j.btnAplicar->isEnabled());
        j.btnOK->click();
    });
    EXPECT_EQ(registro.LerInteiro(QStringLiteral("PrimeiraNota")), 121);
    EXPECT_EQ(registro.LerInteiro(QStringLiteral("PrimeiraNFE")), 45);
}

TEST_F(Opcoes, OperadorComumVeSoUsuarioEGuardaAConexaoAutomatica)
{
    operador(QStringLiteral("joana"), QStringLiteral("G1"), {});
    abrir(QStringLiteral("joana"), QStringLiteral("senha-joana"));
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_FALSE(janela->Administrador);
    const QString razao = valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString();

    // The values alternate so that, whatever the registry holds at the start, the second and third
    // rounds each need a click. Only the first may find the box already in the wanted state.
    struct Caso {
        bool naoConectar;
    } casos[] = {{true}, {false}, {true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.naoConectar);
        opcoes([&](TOpcoesSF &j) {
            EXPECT_EQ(paginasVisiveis(j), QStringList{"Usuário"});
            EXPECT_FALSE(j.tblPEmpresa.isActive());
            EXPECT_FALSE(j.tblConfig.isActive());
            // Read before any click. In the second round the box was left ticked and must be
            // unticked, so muda is true, and the apply button has to be enabled exactly then.
            const bool muda = j.chkNaoConectarAutomaticamente->isChecked() != c.naoConectar;
            EXPECT_FALSE(j.btnAplicar->isEnabled());
            if (muda)
                j.chkNaoConectarAutomaticamente->click();
            EXPECT_EQ(j.btnAplicar->isEnabled(), muda);
            j.btnOK->click();
        });
        TRegistro registro;
        // The box is worded in the negative: ticked stores ConexaoAutomatica as false and
        // PedirLogin as true, and unticked stores the opposite pair.
        EXPECT_EQ(registro.LerBooleano(QStringLiteral("ConexaoAutomatica")), !c.naoConectar);
        EXPECT_EQ(registro.LerBooleano(QStringLiteral("PedirLogin")), c.naoConectar);
    }
    // Nothing of the company was touched.
    EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString(), razao);
}

TEST_F(Opcoes, RazaoSocialRetitulaAJanelaPrincipalEVaziaDevolveOTituloBase)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The title without a company name. A name is put before it as "Oficina Nova - " plus the
    // base, and an empty name must give back the base alone, with no separator left in front.
    const QString base = janela->TituloOriginal;
    ASSERT_FALSE(base.isEmpty());
    opcoes([&](TOpcoesSF &j) {
        EXPECT_FALSE(j.btnAplicar->isEnabled());
        digitar(j.edtRazaoSocial, QStringLiteral("Oficina Nova"));
        EXPECT_TRUE(j.btnAplicar->isEnabled());
        // The apply button saves without closing the window, so the title, the table and the data
        // module can be checked while it is still open.
        j.btnAplicar->click();
        EXPECT_FALSE(j.btnAplicar->isEnabled());
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Oficina Nova - ") + base);
        EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString(), QStringLiteral("Oficina Nova"));
        // The data module reads the company parameters again.
        EXPECT_EQ(ModuloDados->ParametrosEmpresa.fieldByName(QStringLiteral("RAZAO_SOC")).asString(),
                  QStringLiteral("Oficina Nova"));

        // The second edit starts from a window that has just been applied, so it also shows that
        // the change detection works again after an apply.
        digitar(j.edtRazaoSocial, QString());
        EXPECT_TRUE(j.btnAplicar->isEnabled());
        j.btnOK->click();
    });
    EXPECT_EQ(janela->windowTitle(), base);
    // Trimming lets a null, an empty text or blanks count as no company name.
    EXPECT_TRUE(valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString().trimmed().isEmpty());
}

// The cases run in turn on one database, and each sets or removes its own CONFIG row first. With
// no row, OK has to create one; with a row, it has to replace the content, so the count stays at
// one in both situations.
TEST_F(Opcoes, PrincipalGuardaSoONomeDoAdministrador)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    struct Caso {
        const char *guardado;   // CONFIG.PRINCIPAL before the window opens; null: no row
        const char *nome;       // typed in "Nome:"; null: left as it is
        const char *mostrado;   // the name the page shows
        const char *esperado;   // CONFIG.PRINCIPAL after OK
    } casos[] = {
        // An older database's password goes at the first apply, whatever changed.
        {"Administrador=sa\r\nSenha=segredo\r\n", nullptr, "sa", "Administrador=sa"},
        {"Administrador=sa\r\nSenha=segredo\r\n", "chefe", "sa", "Administrador=chefe"},
        {nullptr, "chefe", "", "Administrador=chefe"},
        {"Administrador=sa\r\n", nullptr, "sa", "Administrador=sa"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado);
        if (c.guardado)
            gravarPrincipal(QString::fromLatin1(c.guardado));
        else
            executar(QStringLiteral("delete from CONFIG"));
        opcoes([&](TOpcoesSF &j) {
            EXPECT_EQ(j.edtAdministrador->text(), QString::fromLatin1(c.mostrado));
            if (c.nome) {
                digitar(j.edtAdministrador, QString::fromLatin1(c.nome));
                EXPECT_TRUE(j.btnAplicar->isEnabled());
            }
            // In the first and last cases nothing was typed. OK must still turn "Administrador=sa"
            // followed by a Senha line into the name alone, and leave a list without a password as
            // it is.
            j.btnOK->click();
        });
        EXPECT_EQ(principal(), QString::fromLatin1(c.esperado));
        EXPECT_FALSE(principal().contains(QStringLiteral("Senha")));
        EXPECT_EQ(valor(QStringLiteral("select count(*) from CONFIG")).toInt(), 1);
    }
    // The data module reads the stored login as it does at every connection.
    ModuloDados->LerUsuarioAdministrador();
    // The name "sa" is what the last case leaves in CONFIG. A case added after it would change
    // this expectation.
    EXPECT_EQ(UsuarioAdministrador, QStringLiteral("sa"));
    EXPECT_TRUE(SenhaAdministrador.isEmpty());
}

TEST_F(Opcoes, FalhaNaGravacaoNaoGravaNadaEMantemOQueFoiDigitado)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The trigger below fires only before an update. The row written here makes the apply update
    // CONFIG instead of inserting into it, so the refusal does happen.
    gravarPrincipal(QStringLiteral("Administrador=sa\r\n"));
    const QString razao = valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString();
    const QString guardado = principal();
    // CONFIG is written after PEMPRESA: its refusal must take the company's row back too.
    ModuloDados->Empresa.executeNative(QStringLiteral(
        "create trigger config_recusa before update on CONFIG begin select raise(abort, 'gravação recusada'); end"));
    opcoes([&](TOpcoesSF &j) {
        digitar(j.edtRazaoSocial, QStringLiteral("Recusada Ltda"));
        digitar(j.edtAdministrador, QStringLiteral("chefe"));
        // A failure can surface through the erros counter or as a text of the presenter. The
        // counter is reset and the texts are counted beforehand, so the sum below demands exactly
        // one message in total.
        erros = 0;
        const int antes = int(presenter.texts().size());
        j.btnOK->click();
        EXPECT_EQ(erros + int(presenter.texts().size()) - antes, 1) << mostrado().toStdString();
        EXPECT_TRUE(j.isVisible() || ui::modalResult(&j) != int(ui::ModalResult::Ok));
        EXPECT_NE(ui::modalResult(&j), int(ui::ModalResult::Ok));
        EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString(), razao);
        EXPECT_EQ(principal(), guardado);
        // What was typed is still on screen and in the fields.
        EXPECT_EQ(j.edtRazaoSocial->text(), QStringLiteral("Recusada Ltda"));
        // The table has gone back to the old name while the dataset still holds the new one. That
        // pending value is what the second OK writes.
        EXPECT_EQ(j.tblPEmpresa.fieldByName(QStringLiteral("RAZAO_SOC")).asString(), QStringLiteral("Recusada Ltda"));
        EXPECT_EQ(j.edtAdministrador->text(), QStringLiteral("chefe"));
        EXPECT_TRUE(j.btnAplicar->isEnabled());

        // Once the refusal is gone the same values are written.
        ModuloDados->Empresa.executeNative(QStringLiteral("drop trigger config_recusa"));
        // Nothing is typed again, so this also proves that the datasets can still be posted after
        // the failed attempt.
        j.btnOK->click();
        EXPECT_EQ(ui::modalResult(&j), int(ui::ModalResult::Ok));
    });
    EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString(), QStringLiteral("Recusada Ltda"));
    EXPECT_EQ(principal(), QStringLiteral("Administrador=chefe"));
}

// The option is changed directly in the database and the window is only cancelled, so the menu
// must be brought up to date whenever the window closes, not just after an apply.
TEST_F(Opcoes, AoFecharOsItensDoAdiantamentoSeguemAOpcao)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // With the option on, immAdiantamento has tag 0 and imcAdiantamento 101; with it off both have
    // -1. The third round repeats the first to show that the original tags come back after being
    // replaced by -1.
    struct Caso {
        bool ligado;
        bool visivel;
        int tagMovimento, tagCadastro;
    } casos[] = {{true, true, 0, 101}, {false, false, -1, -1}, {true, true, 0, 101}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ligado);
        adiantamento(c.ligado);
        opcoes([](TOpcoesSF &j) {
            ui::setModalResult(&j, int(ui::ModalResult::Cancel));
        });
        EXPECT_EQ(TagDoItem(QStringLiteral("immAdiantamento")), c.tagMovimento);
        EXPECT_EQ(TagDoItem(QStringLiteral("imcAdiantamento")), c.tagCadastro);
        EXPECT_EQ(ItemDoMenuOculto(QStringLiteral("immAdiantamento")), !c.visivel);
        for (const char *nome : {"immAdiantamento", "imcAdiantamento"}) {
            QAction *a = item(QString::fromLatin1(nome));
            ASSERT_NE(a, nullptr) << nome;
            EXPECT_EQ(a->isVisible(), c.visivel) << nome;
            // The two names differ at their third letter, "imm" against "imc", and that letter
            // picks the expected tag. The action itself must agree with what TagDoItem reports.
            EXPECT_EQ(ui::tag(a), nome[2] == 'm' ? c.tagMovimento : c.tagCadastro) << nome;
        }
    }
    // The items the window always shows, and those of an installation option that is off.
    EXPECT_EQ(TagDoItem(QStringLiteral("imcProdutoSimilares")), 0);
    EXPECT_FALSE(ItemDoMenuOculto(QStringLiteral("imcProdutoSimilares")));
    EXPECT_EQ(TagDoItem(QStringLiteral("imcCaixa")), -1);
    EXPECT_TRUE(ItemDoMenuOculto(QStringLiteral("immCaixa")));
}

// Compared with the administrator's full list, only "Segurança" is missing and "Erros" is added at
// the end.
TEST_F(Opcoes, PassoQueFalhaOcultaSoSuasPaginasEAsOutrasFuncionam)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The table is dropped after the connection is made, so the login is not affected and only the
    // window's own reading of CONFIG fails.
    executar(QStringLiteral("drop table CONFIG"));
    opcoes([&](TOpcoesSF &j) {
        EXPECT_EQ(paginasVisiveis(j), (QStringList{"Usuário", "Financeiro", "Empresa", "Máscaras", "Contabilidade", "Ativo",
                                                 "ICMS e IPI", "Serviços", "Operacional", "Transportes", "Estoque", "Compras",
                                                 "Vendas", "Decoração", "Shopping", "Manutenção", "Pneu", "Erros"}));
        // The failure is listed and its page is the one shown.
        ASSERT_EQ(j.lstErros->topLevelItemCount(), 1);
        EXPECT_FALSE(j.lstErros->topLevelItem(0)->text(0).isEmpty());
        EXPECT_EQ(j.lstErros->headerItem()->text(0), QStringLiteral("Descrição"));
        EXPECT_EQ(j.pgcOpcoes->currentWidget(), j.tbsErros);
        EXPECT_FALSE(j.tblConfig.isActive());
        // The apply has to leave out the dataset that never opened and still write PEMPRESA,
        // closing with Ok.
        digitar(j.edtRazaoSocial, QStringLiteral("Sem Config"));
        j.btnOK->click();
        EXPECT_EQ(ui::modalResult(&j), int(ui::ModalResult::Ok));
    });
    EXPECT_EQ(valor(QStringLiteral("select RAZAO_SOC from PEMPRESA")).toString(), QStringLiteral("Sem Config"));
}

TEST_F(Opcoes, DesconectadoSoAPaginaDoUsuario)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // Disconnecting leaves ModuloDados null, so the window has to open and save the workstation's
    // values without it.
    janela->Desconectar();
    ASSERT_EQ(ModuloDados, nullptr);
    opcoes([&](TOpcoesSF &j) {
        EXPECT_EQ(paginasVisiveis(j), QStringList{"Usuário"});
        EXPECT_TRUE(j.tbsUsuario->isEnabled());
        // A ticked box is first unticked, so the next click always ends with it ticked and at
        // least one change has been made. An unticked box needs just that next click.
        if (j.chkNaoConectarAutomaticamente->isChecked())
            j.chkNaoConectarAutomaticamente->click();
        j.chkNaoConectarAutomaticamente->click();
        j.btnOK->click();
    });
    TRegistro registro;
    EXPECT_FALSE(registro.LerBooleano(QStringLiteral("ConexaoAutomatica")));
    EXPECT_TRUE(registro.LerBooleano(QStringLiteral("PedirLogin")));
}

TEST_F(Opcoes, FundoBuscadoVaiParaAJanelaPrincipalNoModoEscolhidoERemovidoSai)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    const QString arquivo = tmp.caminho(QStringLiteral("fundo.jpg"));
    // The size of 8 by 6 serves to recognise the picture in the main window later. JPEG may alter
    // the pixels but keeps the dimensions.
    QImage figura(8, 6, QImage::Format_RGB32);
    figura.fill(Qt::red);
    ASSERT_TRUE(figura.save(arquivo, "JPEG"));
    QStringList titulos;
    // Answers the dialogs that open on top of the options window: the file dialog gets the picture
    // and is accepted, and anything else is cancelled. The titles collected show that exactly one
    // file dialog appeared.
    outras = [&](QWidget *w) {
        if (auto *dialogo = qobject_cast<QFileDialog *>(w)) {
            titulos << dialogo->windowTitle();
            dialogo->selectFile(arquivo);
            return int(QDialog::Accepted);
        }
        return int(ui::ModalResult::Cancel);
    };
    opcoes([&](TOpcoesSF &j) {
        EXPECT_TRUE(j.imgFundo->isVisible());
        EXPECT_TRUE(j.imgFundo->pixmap().isNull());
        j.mniBuscarFundo->trigger();
        EXPECT_FALSE(j.imgFundo->pixmap().isNull());
        EXPECT_TRUE(j.btnAplicar->isEnabled());
        j.cbxModoFundo->setCurrentIndex(j.cbxModoFundo->findText(QStringLiteral("Ajustado")));
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the test emits it itself to run the window's reaction.
        j.cbxModoFundo->activated(j.cbxModoFundo->currentIndex());
        EXPECT_TRUE(j.imgFundo->hasScaledContents());
        j.btnOK->click();
    });
    EXPECT_EQ(titulos, QStringList{"Buscar foto"});
    EXPECT_EQ(valor(QStringLiteral("select FundoMenuPrincipalModo from Parimg")).toString(), QStringLiteral("A"));
    EXPECT_FALSE(janela->ImagemDeFundo.isNull());
    EXPECT_EQ(janela->ImagemDeFundo.size(), figura.size());
    EXPECT_EQ(janela->ModoDoFundo, QStringLiteral("A"));

    // The second window starts from what was stored: the picture is there and the code "A" is
    // shown as "Ajustado". Removing the picture must leave a null in the column and no image in
    // the main window.
    opcoes([&](TOpcoesSF &j) {
        EXPECT_FALSE(j.imgFundo->pixmap().isNull());
        EXPECT_EQ(j.cbxModoFundo->currentText(), QStringLiteral("Ajustado"));
        j.mniRemoverFundo->trigger();
        EXPECT_TRUE(j.imgFundo->pixmap().isNull());
        j.btnOK->click();
    });
    EXPECT_TRUE(valor(QStringLiteral("select FundoMenuPrincipal from Parimg")).isNull());
    EXPECT_TRUE(janela->ImagemDeFundo.isNull());
}

// One OK has to write to two tables: the two boxes belong to PARFN, the e-mail and the service
// mask to PEMPRESA.
TEST_F(Opcoes, CamposDaEmpresaEmOutrasTabelasGravamNaMesmaAplicacao)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    opcoes([&](TOpcoesSF &j) {
        // The masks page is not the current tab, so isVisible would be false for everything on it.
        // isVisibleTo tells whether the group would show once its page does.
        EXPECT_TRUE(j.grpMascarasManutencao->isVisibleTo(j.tbsMascaras));
        EXPECT_FALSE(j.chkModeloPorUsuario->isChecked());
        j.chkModeloPorUsuario->click();
        j.chkPermiteCNPJCPFDuplicado->click();
        digitar(j.edtEmail, QStringLiteral("suporte@exemplo.com.br"));
        digitar(j.edtMascServico, QStringLiteral("99.999"));
        j.btnOK->click();
        EXPECT_EQ(ui::modalResult(&j), int(ui::ModalResult::Ok));
    });
    EXPECT_EQ(valor(QStringLiteral("select \"ModeloPorUsuário\" from PARFN")).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("select PermiteCNPJCPFDuplicado from PARFN")).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("select EMAIL from PEMPRESA")).toString(), QStringLiteral("suporte@exemplo.com.br"));
    EXPECT_EQ(valor(QStringLiteral("select MASCSERV from PEMPRESA")).toString(), QStringLiteral("99.999"));
    // The changes must update the existing row and not add a second one.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PARFN")).toInt(), 1);
}

} // namespace
