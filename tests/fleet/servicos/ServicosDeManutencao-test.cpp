// The services catalogue and its groups, opened from the main window's menu on a new company.
#include "fleet/RegistroFleet.h"
#include "fleet/compartimentos/EdicaoCompartimento.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "fleet/servicos/EdicaoServicoManutencao.h"
#include "support/JanelaConectada.h"
#include "Repositorio/forms/imagens/DBImage.h"

#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/dialogos/EdicaoSerie.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QImage>
#include <QFile>
#include <QFileDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the catalogue windows for services, groups and compartments as an operator would, then
// checks the outcome in the database. Each test opens a window with peloMenu, fills fields with
// digitarESair, and saves or deletes with the window's own buttons. Leaving a code field is what
// brings up an existing record, so the code goes in first and the other fields after it. Modal
// dialogs and questions are answered by a scoped runner or by the presenter's responder, which
// have to be in place before the click that raises them.
class ServicosDeManutencao : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        RegistrarFleet();
        // The parameter tables get a row of defaults when they are empty, before abrir() brings up
        // the main window. A table that already has a row is left alone.
        for (const char *t : {"PEMPRESA", "PARFN", "PARHIS"})
            if (valor(QStringLiteral("select count(*) from ") + QLatin1String(t)).toInt() == 0)
                executar(QStringLiteral("insert into %1 default values").arg(QLatin1String(t)));
        abrir();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // ModuloDados without checking it again.
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    }
    // Types as an operator does, accented letters too, over what the box held, and leaves it.
    static void digitarESair(QWidget *controle, const QString &texto)
    {
        controle->setFocus();
        QWidget *alvo = controle;
        // An editable combo takes its text in an inner line edit, so the selection and the key
        // events have to go there and not to the combo.
        if (auto *combo = qobject_cast<QComboBox *>(controle); combo && combo->lineEdit())
            alvo = combo->lineEdit();
        // Selecting the old text makes the first key replace it; otherwise the new text would be
        // joined to what a loaded record had shown.
        if (auto *edit = qobject_cast<QLineEdit *>(alvo))
            edit->selectAll();
        for (QChar c : texto) {
            // The event carries the character as text with key code 0, so letters such as "ç" or
            // "Ó" arrive without needing a key of their own.
            QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alvo, &solta);
        }
        // Tab moves the focus away, and leaving the field is what makes the window act on the
        // text: it loads a record by its code or enables the groups that depend on the kind.
        QTest::keyClick(controle, Qt::Key_Tab);
    }
};

// Saves a group, then a service that names it, and follows the service's dependent controls
// through two saves of the same record.
TEST_F(ServicosDeManutencao, GrupoEServicoGravadosPeloMenu)
{
    auto *grupo = peloMenu<TEdicaoGrupoServ>("imtEdicaoGrupoServ");
    ASSERT_NE(grupo, nullptr) << mostrado().toStdString();
    EXPECT_EQ(grupo->windowTitle(), QStringLiteral("Grupos de Serviço de manutenção: Edição"));
    EXPECT_FALSE(grupo->btnCancelar->isVisible());
    digitarESair(grupo->edtCodigo, QStringLiteral("LB"));
    digitarESair(grupo->edtDescricao, QStringLiteral("Lubrificação"));
    grupo->btnAplicar->click();
    // The group must be stored before going on, since the service below refers to LB.
    ASSERT_EQ(valor(QStringLiteral("select DESCRICAO from GrupoServ where CODIGO = 'LB'")).toString(), QStringLiteral("Lubrificação"))
        << mostrado().toStdString();

    auto *servico = peloMenu<TEdicaoServicoManutencao>("imtServicoDeManutencaoEdicao");
    ASSERT_NE(servico, nullptr) << mostrado().toStdString();
    EXPECT_EQ(servico->windowTitle(), QStringLiteral("Serviço de manutenção: Edição"));
    // the two kinds of a meaning of their own are offered before any service uses them
    EXPECT_GE(servico->cbxTipo->findText(QStringLiteral("Análise de óleo")), 0);
    EXPECT_GE(servico->cbxTipo->findText(QStringLiteral("Medição")), 0);
    digitarESair(servico->edtCodigo, QStringLiteral("LB01"));
    digitarESair(servico->edtDescricao, QStringLiteral("Troca de óleo do motor"));
    digitarESair(servico->edtGrupoServ, QStringLiteral("LB"));
    // "Medição" is tried first to show that the result classes stay disabled for another kind; the
    // oil analysis typed next is the one that is saved.
    digitarESair(servico->cbxTipo, QStringLiteral("Medição"));
    EXPECT_FALSE(servico->grpResultado->isEnabled());
    digitarESair(servico->cbxTipo, QStringLiteral("Análise de óleo"));
    EXPECT_TRUE(servico->grpResultado->isEnabled()) << "the result classes are edited for an oil analysis";
    // The quotes belong to the list's text, around the entry that contains a space, and the check
    // after the save expects them back unchanged.
    digitarESair(servico->cbxResultado, QStringLiteral("Verde,Amarelo,\"Muito ruim\""));

    // Ticking the subassembly service chooses an exchange; unticking clears the kind again.
    EXPECT_FALSE(servico->grpTipoSubconjunto->isEnabled());
    // The click lands 5 pixels from the left edge, on the tick box. A click in the centre, which
    // is the default, can miss the active area when the control is wider than its caption.
    QTest::mouseClick(servico->chkSubconjunto, Qt::LeftButton, {}, QPoint(5, servico->chkSubconjunto->height() / 2));
    EXPECT_TRUE(servico->grpTipoSubconjunto->isEnabled());
    EXPECT_TRUE(servico->rbtTroca->isChecked());
    // Moving away from the exchange chosen by default proves that the operator's choice is stored,
    // as R, and not the preset.
    servico->rbtRetirada->click();
    servico->btnAplicar->click();
    EXPECT_EQ(valor(QStringLiteral("select TipoDeServicoSubconjunto from TABSER where CODIGO = 'LB01'")).toString(), QStringLiteral("R"))
        << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select GrupoServ from TABSER where CODIGO = 'LB01'")).toString(), QStringLiteral("LB"));
    EXPECT_EQ(valor(QStringLiteral("select RESULTADO from TABSER where CODIGO = 'LB01'")).toString(),
              QStringLiteral("Verde,Amarelo,\"Muito ruim\""));
    // The test never fills Uso, so the P has to come from the window's own handling of a new
    // service.
    EXPECT_EQ(valor(QStringLiteral("select Uso from TABSER where CODIGO = 'LB01'")).toString(), QStringLiteral("P"));
    QTest::mouseClick(servico->chkSubconjunto, Qt::LeftButton, {}, QPoint(5, servico->chkSubconjunto->height() / 2));
    EXPECT_FALSE(servico->grpTipoSubconjunto->isEnabled());
    servico->btnAplicar->click();
    // The column must go back to null; an empty text or the earlier R would fail here.
    EXPECT_TRUE(valor(QStringLiteral("select TipoDeServicoSubconjunto from TABSER where CODIGO = 'LB01'")).isNull()) << mostrado().toStdString();
}

// A service or a group that other rows name stays: its delete is refused with where it is used.
TEST_F(ServicosDeManutencao, ExclusaoRecusadaEnquantoEmUso)
{
    executar(QStringLiteral("insert into GrupoServ (CODIGO, DESCRICAO) values ('LB', 'Lubrificação'), ('EL', 'Elétrica')"));
    // LB01 is held by the plan inserted next, while nothing holds EL01. Group EL is in use as long
    // as EL01 exists, so the service has to be deleted before the group can be.
    executar(QStringLiteral("insert into TABSER (CODIGO, DESCRICAO, GrupoServ) values ('LB01', 'Troca de óleo', 'LB'), ('EL01', 'Bateria', 'EL')"));
    executar(QStringLiteral("insert into ITPLANOINTERVSM (MODELO, SERVICO, HORAS) values ('CAT', 'LB01', 250)"));
    for (const auto &[codigo, usos] : {std::pair{"LB01", QStringList{QStringLiteral("planos de intervenção")}}, std::pair{"EL01", QStringList{}}}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(UsosDoServico(QString::fromLatin1(codigo)), usos);
    }
    EXPECT_EQ(UsosDoGrupoServ(QStringLiteral("LB")), QStringList{QStringLiteral("serviços de manutenção")});

    // Modal windows and questions are both answered Yes, so a row that survives was kept by the
    // usage check and not by a declined confirmation.
    ui::ScopedModalRunner sim{[](QWidget *) { return int(ui::ModalResult::Yes); }};
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    auto *servico = peloMenu<TEdicaoServicoManutencao>("imtServicoDeManutencaoEdicao");
    ASSERT_NE(servico, nullptr) << mostrado().toStdString();
    digitarESair(servico->edtCodigo, QStringLiteral("LB01"));
    // Confirms that leaving the code field loaded the stored service, so that the delete acts on
    // LB01 and not on a blank record.
    ASSERT_EQ(servico->edtDescricao->text(), QStringLiteral("Troca de óleo")) << mostrado().toStdString();
    servico->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TABSER where CODIGO = 'LB01'")).toInt(), 1);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("O serviço LB01 não pode ser excluído porque está em uso: planos de intervenção")))
        << mostrado().toStdString();

    // Starts a new record first, so the code typed next looks up EL01 instead of altering the LB01
    // still on screen.
    servico->btnIncluir->click();
    digitarESair(servico->edtCodigo, QStringLiteral("EL01"));
    ASSERT_EQ(servico->edtDescricao->text(), QStringLiteral("Bateria")) << mostrado().toStdString();
    servico->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TABSER where CODIGO = 'EL01'")).toInt(), 0) << mostrado().toStdString();

    auto *grupo = peloMenu<TEdicaoGrupoServ>("imtEdicaoGrupoServ");
    ASSERT_NE(grupo, nullptr) << mostrado().toStdString();
    digitarESair(grupo->edtCodigo, QStringLiteral("LB"));
    // LB01 was not deleted and still names LB, so this group has to stay. EL, tried afterwards,
    // lost its last service above and can go.
    grupo->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from GrupoServ where CODIGO = 'LB'")).toInt(), 1);
    grupo->btnIncluir->click();
    digitarESair(grupo->edtCodigo, QStringLiteral("EL"));
    grupo->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from GrupoServ where CODIGO = 'EL'")).toInt(), 0) << mostrado().toStdString();
}

// The product-group kinds are chosen among the kinds the product groups have.
TEST_F(ServicosDeManutencao, TiposDeGrupoEscolhidosEntreOsDosGruposDeProdutos)
{
    // The third group has no kind, which must not turn into an option: two kinds are expected from
    // three rows, in alphabetical order.
    executar(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('01', 'Lubrificantes', 'Óleo'), ('02', 'Filtros', 'Filtro'), "
                            "('03', 'Outros', null)"));
    auto *servico = peloMenu<TEdicaoServicoManutencao>("imtServicoDeManutencaoEdicao");
    ASSERT_NE(servico, nullptr) << mostrado().toStdString();
    digitarESair(servico->edtCodigo, QStringLiteral("LB02"));
    QStringList oferecidos;
    {
        // The runner has to exist before showPopup, which raises the dialog and comes back when it
        // has been answered. A modal window of another type is cancelled, which leaves oferecidos
        // empty and fails the comparison below.
        ui::ScopedModalRunner operador([&](QWidget *w) {
            auto *d = qobject_cast<TEdicaoSeriePreDefinida *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            oferecidos = d->Opcoes();
            d->AdicionarLinha();
            // Index 2 is "Óleo", the second kind offered, because the cell's combo has an entry
            // ahead of the kinds: 1 is "Filtro" and 2 is "Óleo".
            qobject_cast<QComboBox *>(d->grdSerie->cellWidget(0, 0))->setCurrentIndex(2);
            d->btnOk->click();
            return d->result();
        });
        servico->cbxTiposDeGrupo->showPopup();
    }
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("Filtro"), QStringLiteral("Óleo")}));
    servico->btnAplicar->click();
    EXPECT_EQ(valor(QStringLiteral("select TIPO_GRUPO from TABSER where CODIGO = 'LB02'")).toString(), QStringLiteral("Óleo"))
        << mostrado().toStdString();
}

// A new kind is taken and listed after the save; once the list is closed, which survives the
// window, a kind outside it is refused.
TEST_F(ServicosDeManutencao, NovoTipoAceitoAteAListaSerFechada)
{
    executar(QStringLiteral("insert into TABSER (CODIGO, DESCRICAO) values ('LB01', 'Troca de óleo')"));
    auto *servico = peloMenu<TEdicaoServicoManutencao>("imtServicoDeManutencaoEdicao");
    ASSERT_NE(servico, nullptr) << mostrado().toStdString();
    digitarESair(servico->edtCodigo, QStringLiteral("LB01"));
    digitarESair(servico->cbxTipo, QStringLiteral("Calibragem"));
    servico->btnAplicar->click();
    EXPECT_EQ(valor(QStringLiteral("select Tipo from TABSER where CODIGO = 'LB01'")).toString(), QStringLiteral("Calibragem")) << mostrado().toStdString();
    EXPECT_GE(servico->cbxTipo->findText(QStringLiteral("Calibragem")), 0) << "the new kind is listed after the save";

    // Alternar flips the setting, so it is called once, starting from a list that has just
    // accepted a new kind. The ASSERT that follows makes sure it ended up closed.
    servico->menuOpcoes->Alternar(QStringLiteral("cbxTipo"));
    ASSERT_FALSE(servico->menuOpcoes->Opcoes.Permitidas(QStringLiteral("cbxTipo"))) << servico->menuOpcoes->Opcoes.Info.join(u'|').toStdString();
    // Closing and reopening shows that the setting is kept outside the window, since outra has to
    // read it back.
    servico->close();
    auto *outra = peloMenu<TEdicaoServicoManutencao>("imtServicoDeManutencaoEdicao");
    ASSERT_NE(outra, nullptr) << mostrado().toStdString();
    EXPECT_FALSE(outra->menuOpcoes->Opcoes.Permitidas(QStringLiteral("cbxTipo"))) << outra->menuOpcoes->Opcoes.Info.join(u'|').toStdString();
    digitarESair(outra->edtCodigo, QStringLiteral("LB01"));
    digitarESair(outra->cbxTipo, QStringLiteral("Solda"));
    outra->btnAplicar->click();
    // "Solda" was typed and applied, yet the value from the first save is still there: the refused
    // kind did not reach the table.
    EXPECT_EQ(valor(QStringLiteral("select Tipo from TABSER where CODIGO = 'LB01'")).toString(), QStringLiteral("Calibragem")) << mostrado().toStdString();
}

// N hides the combo of group kinds together with its label, and S shows both.
TEST_F(ServicosDeManutencao, TiposDeGrupoSomenteComManutencaoIntegrada)
{
    for (const auto &[integrada, visivel] : {std::pair{"N", false}, std::pair{"S", true}, std::pair{"", true}}) {
        SCOPED_TRACE(integrada);
        executar(QStringLiteral("update PEMPRESA set ManutençãoIntegrada = '%1'").arg(QLatin1String(integrada)));
        // The update goes straight to the table, so the parameters held by ModuloDados must be
        // reopened before the window is created, or it would follow the previous value.
        ModuloDados->ReabrirParametrosEmpresa();
        auto *servico = peloMenu<TEdicaoServicoManutencao>("imtServicoDeManutencaoEdicao");
        ASSERT_NE(servico, nullptr) << mostrado().toStdString();
        EXPECT_EQ(servico->cbxTiposDeGrupo->isVisible(), visivel);
        EXPECT_EQ(servico->lblTiposDeGrupo->isVisible(), visivel);
        // Each round closes its window, so the next one is opened under the new setting.
        servico->close();
    }
}

// The compartment catalogue: the code kept in capitals, the services allowed saved with it, and
// a compartment a model has not deleted.
TEST_F(ServicosDeManutencao, CompartimentoComServicosPermitidos)
{
    executar(QStringLiteral("insert into TABSER (CODIGO, DESCRICAO) values ('LB01', 'Troca de óleo'), ('LB02', 'Análise de óleo')"));
    auto *compartimento = peloMenu<TEdicaoCompartimento>("imtCompartimentoEdicao");
    ASSERT_NE(compartimento, nullptr) << mostrado().toStdString();
    EXPECT_EQ(compartimento->windowTitle(), QStringLiteral("Compartimento: Edição"));
    EXPECT_EQ(compartimento->cbxClassificacao->Itens(), (QStringList{QStringLiteral("Indefinido"), QStringLiteral("Motor")}));
    // Typed in lower case on purpose: the queries further down look for MOT.
    digitarESair(compartimento->edtCodigo, QStringLiteral("mot"));
    digitarESair(compartimento->edtDescricao, QStringLiteral("Motor diesel"));
    digitarESair(compartimento->cbxClassificacao, QStringLiteral("Motor"));
    // The loop fills in CODSERVICO alone. The two rows found under MOT after the save show that
    // the window supplies the compartment's code.
    for (const char *servico : {"LB02", "LB01"}) {
        compartimento->qryServicos.append();
        compartimento->qryServicos.fieldByName(QStringLiteral("CODSERVICO")).setValue(QString::fromLatin1(servico));
        compartimento->qryServicos.post();
    }
    compartimento->btnAplicar->click();
    EXPECT_EQ(valor(QStringLiteral("select CLASSIFICACAO from COMPARTSM where CODIGO = 'MOT'")).toString(), QStringLiteral("Motor"))
        << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from SERVTIPOSUBCONJSM where COMPARTIMENTO = 'MOT'")).toInt(), 2) << mostrado().toStdString();
    EXPECT_EQ(UsosDoServico(QStringLiteral("LB01")), QStringList{QString::fromUtf8("compartimentos")});

    // The model's row is added after the save, so the compartment is in use by the time the delete
    // is tried. The question is answered Yes, which leaves the usage check as the reason for the
    // refusal.
    executar(QStringLiteral("insert into COMPARTMOD (Modelo, Compartimento) values ('CAT', 'MOT')"));
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    compartimento->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from COMPARTSM where CODIGO = 'MOT'")).toInt(), 1);
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("O compartimento MOT não pode ser excluído porque está em uso: modelos de equipamento")))
        << mostrado().toStdString();
}


// "Buscar foto..." reads the picture a file holds and keeps it as a bitmap with the compartment;
// a file that holds no picture is refused and leaves the record as it was.
TEST_F(ServicosDeManutencao, FotoDoCompartimentoGuardadaComoBitmap)
{
    auto *compartimento = peloMenu<TEdicaoCompartimento>("imtCompartimentoEdicao");
    ASSERT_NE(compartimento, nullptr) << mostrado().toStdString();
    digitarESair(compartimento->edtCodigo, QStringLiteral("HID"));
    digitarESair(compartimento->edtDescricao, QStringLiteral("Hidráulico"));
    const QString foto = tmp.caminho(QStringLiteral("foto.jpg"));
    QImage figura(8, 6, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    ASSERT_TRUE(figura.save(foto, "JPEG"));
    // The name ends in .jpg although the content is plain text, so the refusal has to come from
    // reading the file and not from its extension.
    const QString texto = tmp.caminho(QStringLiteral("nota.jpg"));
    {
        // The inner block closes the file, and so writes it out, before the dialog's choice is
        // read.
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nada de imagem");
    }
    // Answers the file dialog with the given path. The runner is local to the call and trigger()
    // runs inside it, so each choice has its own answer.
    const auto escolher = [&](const QString &arquivo) {
        ui::ScopedModalRunner runner([&](QWidget *w) {
            auto *dialogo = qobject_cast<QFileDialog *>(w);
            if (!dialogo)
                return int(ui::ModalResult::Cancel);
            EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Buscar imagem"));
            dialogo->selectFile(arquivo);
            return int(QDialog::Accepted);
        });
        compartimento->ppiBuscarFoto->trigger();
    };
    // The bad file goes first, while the record has no picture yet; a null IMAGEM afterwards shows
    // that nothing was taken from it.
    escolher(texto);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Arquivo não contém uma imagem"))) << mostrado().toStdString();
    EXPECT_TRUE(compartimento->TabelaEdicao.fieldByName(QStringLiteral("IMAGEM")).isNull());
    escolher(foto);
    compartimento->btnAplicar->click();
    const QByteArray guardado = valor(QStringLiteral("select IMAGEM from COMPARTSM where CODIGO = 'HID'")).toByteArray();
    // "BM" is the signature that opens a BMP file, so the JPEG was converted on its way into the
    // table.
    ASSERT_TRUE(guardado.startsWith("BM")) << mostrado().toStdString();
    // The size is compared and not the pixels, because JPEG compression may alter the colours
    // slightly.
    EXPECT_EQ(QImage::fromData(guardado, "BMP").size(), QSize(8, 6));
    EXPECT_FALSE(compartimento->imgImagem->Imagem().isNull());
}

}
