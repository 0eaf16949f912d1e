// The copies of service contracts and RPAs mark as printed exactly the documents each print
// reached, and "Só os não impressos" lists only those still to print.
#include "Sf/impressao/EspelhoDocServicosCopia.h"
#include "Sf/RegistroSf.h"
#include "support/JanelaConectada.h"

#include "platform/db/Field.h"

#include <QCheckBox>

namespace copiadeservicos_teste {

class CopiaDeServicos : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        executar(QStringLiteral("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Pedreiro d''Ávila', 'N')"));
        for (const char *linha : {"'Nota de serviço', 'I'", "'RPA', 'I'", "'RPA', 'J'", "'Comum', 'I'", "'Nota de serviço', NULL"})
            executar(QString::fromUtf8("insert into DOCPAG (Tipo, SITIMP, FORNECEDOR, CODDOC, NUMDOC, VALORLCTO) values (%1, 10, 'NS', 1, 100)")
                         .arg(QString::fromUtf8(linha)));
        RegistrarSf();
    }
    QString marcados() const
    {
        QStringList n;
        for (int i = 1; i <= 5; ++i)
            n << valor(QStringLiteral("select coalesce(SITIMP, '-') from DOCPAG where NUMINT = %1").arg(i)).toString();
        return n.join(u',');
    }
    // One print as the framework runs it: the data form, its statement, the walk of the report.
    static void Imprimir(TEspelhoDocServicosCopia &janela, bool ok)
    {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        janela.PrepararTelaDeVisualizacao();
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        janela.TelaDeVisualizacao->Preparar();
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
    }
};

TEST_F(CopiaDeServicos, CadaImpressaoMarcaSoOsSeus)
{
    abrir();
    auto *janela = peloMenu<TEspelhoDocServicosCopia>("immMovContasAPagarServicos");
    ASSERT_NE(janela, nullptr) << mostrado().toStdString();
    EXPECT_EQ(janela->windowTitle(), QString::fromUtf8("Emissão de cópia de contratações de serviços e RPA's"));

    // Not registering, or a print that did not reach the printer, asks nothing and marks nothing.
    janela->cbxSoNaoImpresso->setChecked(true);
    Imprimir(*janela, true);
    janela->cbxRegistrarImpressao->setChecked(true);
    Imprimir(*janela, false);
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    EXPECT_EQ(marcados(), QStringLiteral("I,I,J,I,-"));

    // No leaves them; Yes marks the two of either kind still to print, not the common payable.
    presenter.answers = {ui::ModalResult::No};
    Imprimir(*janela, true);
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Registrar a impressão dos documentos ?"))) << mostrado().toStdString();
    EXPECT_EQ(marcados(), QStringLiteral("I,I,J,I,-"));
    presenter.answers = {ui::ModalResult::Yes};
    Imprimir(*janela, true);
    EXPECT_EQ(marcados(), QStringLiteral("J,J,J,I,-"));

    // The next print of the same window lists none of them and so registers nothing more.
    executar(QStringLiteral("update DOCPAG set SITIMP = 'I' where NUMINT = 5"));
    presenter.answers = {ui::ModalResult::Yes};
    Imprimir(*janela, true);
    EXPECT_EQ(marcados(), QStringLiteral("J,J,J,I,J"));
    delete janela;
}

}
