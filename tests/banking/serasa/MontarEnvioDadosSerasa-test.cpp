// The credit bureau's window: what it offers on opening, the re-send's boxes, and "Visualizar"
// only after a file was written, handing the viewer the file's name.
#include "Repositorio/core/Excecoes.h"
#include "banking/serasa/MontarEnvioDadosSerasa.h"
#include "banking/serasa/RemessaSerasa.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the bureau's window as a user would, against a seeded company. One test goes from the
// values offered on opening, through the re-send switch and a refused view, to a written file, a
// repeated send and the restored choices. The steps depend on each other: the viewer accepts a
// file after the first send, and that same send is what leaves the second with nothing. The viewer
// is a replaceable function shared by the windows, so the test swaps it and puts it back.
class JanelaSerasa : public ModuloConectado {};

TEST_F(JanelaSerasa, ReenvioEVisualizacao)
{
    if (!ModuloDados)
        GTEST_SKIP();
    QTemporaryDir pasta;
    db::Params nada;
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set CGC = '11222333000181'"), nada);
    ModuloDados->Empresa.execute(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL, ESTAB) values ('001', 'Matriz', '000181')"), nada);
    // Earlier sends numbered 9 and 10. Their keys differ from title 7, so they set the next number
    // without marking that title as sent.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DadosEnvioSerasa (Tabela, Chave, DataEnvioPendente, Arquivo) values "
                                                "('DOCREC', 1, '2026-01-01', '9'), ('DOCREC', 2, '2026-01-01', '10')"),
                                 nada);
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (7, 'Cliente', '33000167000101')"), nada);
    // Issued inside the March period chosen below and still pending, so it is the one title to
    // send.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCREC (NUMINT, CLIENTE, FILIAL, NUMDOC, DATAEMI, DATAVENC, VALOR, SITPGTO) values "
                                                "(7, 7, '001', 7, '2026-03-10', '2026-04-10', 10, 'P')"),
                                 nada);
    TMontarEnvioDadosSerasa janela;
    // "10" comes after "9": numbers, not texts
    EXPECT_EQ(janela.edtSequencial->text(), QStringLiteral("11"));
    ASSERT_EQ(janela.cbxFilial->count(), 1);
    // Typing the branch code must select the matching name in the combo box.
    janela.edtFilial->setText(QStringLiteral("001"));
    EXPECT_EQ(janela.cbxFilial->currentText(), QStringLiteral("Matriz"));

    // Qt reports the children of an unshown window as not visible, so without this the visibility
    // checks would say nothing about the check box.
    janela.show();
    janela.ckbReenvio->setChecked(true);
    EXPECT_FALSE(janela.grbPeriodo->isVisible());
    EXPECT_TRUE(janela.grbReenvio->isVisible());
    janela.ckbReenvio->setChecked(false);
    EXPECT_TRUE(janela.grbPeriodo->isVisible());

    QString visto;
    auto anterior = TMontarEnvioDadosSerasa::Visualizador();
    // The replacement keeps the name it receives in a local variable, so it must not outlive this
    // test.
    TMontarEnvioDadosSerasa::Visualizador() = [&](const QString &a) { visto = a; };
    try {
        // Must throw: no file has been produced by this window yet.
        janela.btnVisualizarClick();
        ADD_FAILURE() << "nothing was written yet";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Ainda não foi gerado nenhum arquivo"));
    }
    janela.cbxDataInicial->setText(QStringLiteral("01/03/2026"));
    janela.cbxDataFinal->setText(QStringLiteral("31/03/2026"));
    // Button 0 is read back as "P" and button 3 of the next group as "M".
    janela.rdgSituacao->button(0)->setChecked(true);
    janela.rdgPeriodicidade->button(3)->setChecked(true);
    janela.edtArquivo->setText(QDir(pasta.path()).filePath(QStringLiteral("relato.txt")));
    EXPECT_EQ(janela.Opcoes().Periodicidade, QStringLiteral("M"));
    // the filter's words become a condition over the selection's columns
    janela.memFiltro->setPlainText(QStringLiteral("CGCCPF: 33000167000101"));
    EXPECT_TRUE(janela.Opcoes().Condicao.contains(QStringLiteral("33000167000101"))) << janela.Opcoes().Condicao.toStdString();
    EXPECT_TRUE(janela.btnAplicarClick());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("foi gerado com sucesso")));
    // The send used 11, so the window already offers the number after it.
    EXPECT_EQ(janela.edtSequencial->text(), QStringLiteral("12"));
    janela.btnVisualizarClick();
    EXPECT_EQ(visto, janela.edtArquivo->text());
    // the same send again finds nothing and says so
    janela.edtArquivo->setText(QDir(pasta.path()).filePath(QStringLiteral("outro.txt")));
    // Title 7 was recorded as sent by the first call, so changing the file's name does not bring
    // it back.
    EXPECT_FALSE(janela.btnAplicarClick());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Nenhum documento foi encontrado")));
    TMontarEnvioDadosSerasa::Visualizador() = anterior;

    // The choices come back with the next window.
    janela.GravarMemorias();
    // A second window starts from its own defaults, so equal values below can come from the stored
    // choices.
    TMontarEnvioDadosSerasa outra;
    outra.RestaurarMemorias();
    EXPECT_EQ(outra.edtFilial->text(), QStringLiteral("001"));
    EXPECT_EQ(outra.cbxDataFinal->text(), QStringLiteral("31/03/2026"));
    EXPECT_EQ(outra.edtArquivo->text(), janela.edtArquivo->text());
    EXPECT_EQ(outra.Opcoes().Situacao, QStringLiteral("P"));
    EXPECT_EQ(outra.Opcoes().Periodicidade, QStringLiteral("M"));
}

}
