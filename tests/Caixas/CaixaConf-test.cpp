// The remote cash desk's configuration window: only operators with a person record are listed,
// a tick is stored at once, the folder dialog's OK waits for a folder and a login, and the file
// is written with the remote desk's login, an administrator's login being refused.
#include "support/ModuloConectado.h"

#include "Caixas/CaixaConf.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// Runs the configuration window and its folder dialog against a connected company database and a
// temporary folder. SetUp places the key file for secrets in that folder and inserts three
// operators chosen to differ in person record, works and tick. One test ticks boxes in the grid
// and reads the column back with CaixaDe; the others let a scoped modal runner answer the dialog
// and then look at the file left in the folder. TearDown changes the key path before the folder is
// deleted along with the fixture.
class ConfiguracaoDoCaixa : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // about here; without the module the inserts below would go through a null pointer.
        if (HasFatalFailure() || !ModuloDados)
            return;
        ASSERT_TRUE(pasta.isValid());
        DefinirArquivoDaChaveDeSegredos(pasta.filePath(QStringLiteral("chave")));
        // zeca starts unticked with works 7, bia starts ticked with no works, and sem_cadastro
        // lacks the person record that listing requires.
        ModuloDados->Empresa.execute(QStringLiteral("insert into OPERADOR (Numero, NOME, Cadastro, Obra, Caixa) values "
                                                    "(901, 'zeca', 41, 7, 'N'), (902, 'bia', 42, null, 'S'), (903, 'sem_cadastro', null, null, 'N')"));
    }
    void TearDown() override
    {
        DefinirArquivoDaChaveDeSegredos(QString());
        ModuloConectado::TearDown();
    }
    static QString CaixaDe(const char *nome)
    {
        // A fresh dataset reads the table itself, so the answer cannot come from what the grid
        // holds.
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select Caixa from OPERADOR where NOME = '%1'").arg(QString::fromLatin1(nome)));
        d.open();
        return d.field(0).asString().trimmed();
    }
    QTemporaryDir pasta;
};

TEST_F(ConfiguracaoDoCaixa, OperadoresComCadastroEACaixaMarcadaGravadaNaHora)
{
    TCaixaConf janela;
    QStringList nomes;
    for (int l = 0; l < janela.grdOperadores->rowCount(); ++l)
        nomes << janela.grdOperadores->item(l, 0)->text();
    EXPECT_TRUE(nomes.contains(QStringLiteral("bia")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("zeca")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("sem_cadastro")));
    // Rows are found by name, so the test does not depend on the order of the listing.
    const int zeca = int(nomes.indexOf(QStringLiteral("zeca")));
    const int bia = int(nomes.indexOf(QStringLiteral("bia")));
    EXPECT_EQ(janela.grdOperadores->item(zeca, 1)->text(), QStringLiteral("7"));
    EXPECT_EQ(janela.grdOperadores->item(bia, 2)->checkState(), Qt::Checked);
    // No button is pressed between the ticks and the reads: the change of state alone must write,
    // in both directions, N to S for zeca and S to N for bia.
    janela.grdOperadores->item(zeca, 2)->setCheckState(Qt::Checked);
    janela.grdOperadores->item(bia, 2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(CaixaDe("zeca"), QStringLiteral("S"));
    EXPECT_EQ(CaixaDe("bia"), QStringLiteral("N"));
}

TEST_F(ConfiguracaoDoCaixa, OArquivoLevaOLoginDoCaixaEOOKEsperaPastaELogin)
{
    struct Caso {
        const char *pasta, *usuario;
        bool ok;
    } casos[] = {{"", "caixa", false}, {"   ", "caixa", false}, {"x", "", false}, {"x", "caixa", true}};
    // A folder of three spaces counts as empty. The password is left untouched in the four cases,
    // so OK must not wait for it.
    for (const Caso &k : casos) {
        TCaixaConfPastaWebService d;
        d.edtPasta->setText(QString::fromLatin1(k.pasta));
        d.edtUsuario->setText(QString::fromLatin1(k.usuario));
        EXPECT_EQ(d.btnOk->isEnabled(), k.ok) << k.pasta << "/" << k.usuario;
    }

    TCaixaConf janela;
    bool respondeu = false;
    // The runner stands in for the user. A modal window other than the folder dialog is cancelled,
    // and respondeu proves that the folder dialog did come up.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *d = qobject_cast<TCaixaConfPastaWebService *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        respondeu = true;
        // The folder is typed with a final slash, yet the file is looked for directly inside it.
        d->edtPasta->setText(pasta.path() + u'/');
        d->edtUsuario->setText(QStringLiteral("caixa_remoto"));
        d->edtSenha->setText(QStringLiteral("s3nha"));
        return int(ui::ModalResult::Ok);
    });
    ASSERT_TRUE(janela.GerarArquivoConfiguracao());
    EXPECT_TRUE(respondeu);
    QFile f(pasta.filePath(QStringLiteral("Caixa.info")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = DescriptografarTexto(AnsiParaTexto(f.readAll()), true).split(QStringLiteral("\r\n"));
    // Four lines that each end in CR LF split into five pieces, the last one being empty.
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Servidor=")));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("Banco=")));
    EXPECT_EQ(linhas[2], QStringLiteral("Admin=caixa_remoto"));
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("Senha=TSG1:")));
    EXPECT_FALSE(linhas[3].contains(QStringLiteral("s3nha")));
}

TEST_F(ConfiguracaoDoCaixa, CancelarNaoEscreveNada)
{
    TCaixaConf janela;
    // Every modal window is cancelled, so the generation must report false and leave the folder
    // without the file.
    ui::ScopedModalRunner corredor([](QWidget *) { return int(ui::ModalResult::Cancel); });
    EXPECT_FALSE(janela.GerarArquivoConfiguracao());
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("Caixa.info"))));
}

}
