// The purchase orders waiting to be printed, sent from "Movimento" > "Pedido" > "Emissão..." to a
// PDF read back; as a reprint, the printed ones. An export marks nothing. The orders of a day
// listed from "Relatório" > "Exporta pedidos..." and written to a workbook.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "platform/db/Connection.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>

using namespace operador;

namespace {

class ImpressaoDePedidosDeCompra : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        saida = tmp.caminho(QStringLiteral("pdf"));
        ASSERT_TRUE(QDir().mkpath(saida));
        db::Connection c;
        c.setConnectionString(Conexao(kAdmin, kSenha));
        c.open();
        c.execute(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (500, 'Ferragens d''Ávila', 'N'), "
                                    "(501, 'Madeiras Sul', 'N'), (502, 'Serralheria Norte', 'N')"));
        c.execute(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' "
                                    "where not exists (select 1 from LOCAL where LOCAL = '001')"));
        c.execute(QString::fromUtf8("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, SITPED, SITIMP, Tipo, PAGAR) values "
                                    "(1, 500, '001', 'A', 'I', 'Estoque', 100), (2, 501, '001', 'A', 'J', 'Estoque', 50), "
                                    "(3, 502, '001', 'A', 'I', 'OS', 300)"));
        c.close();
    }


    QString saida;
};

TEST_F(ImpressaoDePedidosDeCompra, OsQueEsperamEDepoisOsJaImpressos)
{
    EscolherSistema(QStringLiteral("Compras"));
    const struct {
        const char *item, *titulo;
        bool reimpressao;
        const char *esperado, *ausente;
    } casos[] = {
        {"Emissão...", "Impressão de pedidos", false, "Ferragens d'Ávila", "Madeiras Sul"},
        {"Emissão...", "Impressão de pedidos", true, "Madeiras Sul", "Ferragens d'Ávila"},
        {"Emissão OS...", "Impressão de OS", false, "Serralheria Norte", "Ferragens d'Ávila"},
    };
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(n);
        QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("Pedido"), QString::fromUtf8(caso.item)},
                                QString::fromUtf8(caso.titulo));
        ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
        auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
        ASSERT_NE(relatorio, nullptr);
        Ativar(janela);
        if (caso.reimpressao) {
            Aba(janela, QString::fromUtf8("Opções"));
            Clicar(janela, QString::fromUtf8("Reimpressão"));
        }
        const QString pdf = QDir(saida).filePath(QStringLiteral("Pedidos%1.pdf").arg(++n));
        QPointer<QWidget> aberta(janela);
        ExportarEmPdf(relatorio, pdf);
        ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
        const QString texto = TextoDoPdf(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.esperado))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(caso.ausente))) << texto.toStdString();
        if (aberta && aberta->isVisible())
            Clicar(aberta, QStringLiteral("Fechar"));
        respostas.Concluir();
    }
    EXPECT_EQ(Valor(QStringLiteral("select SITIMP from PEDIDO where NUMPED = 1")).toString(), QStringLiteral("I")) << "an export is no print";
}

TEST_F(ImpressaoDePedidosDeCompra, PedidosDoDiaExportadosParaUmaPlanilha)
{
    Executar(QStringLiteral("update PEDIDO set DATAEMI = '2026-03-02 10:00:00'"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Exporta pedidos...")},
                            QStringLiteral("Exportação de pedidos de compra"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    Preencher(janela, QStringLiteral("de"), QStringLiteral("02/03/2026"));
    Preencher(janela, QStringLiteral("Fornecedor"), QStringLiteral("500"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir();
    ASSERT_NE(Botao(janela, QStringLiteral("Exportar")), nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString arquivo = QDir(saida).filePath(QStringLiteral("pedidos.xlsx"));
    Preencher(janela, QStringLiteral("Arquivo a gerar"), arquivo);
    respostas.Mensagem(QStringLiteral("gerado com sucesso."));
    Clicar(janela, QStringLiteral("Exportar"));
    respostas.Concluir();
    ASSERT_TRUE(QFile::exists(arquivo)) << respostas.TextosMostrados().join(u'\n').toStdString();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString textos = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Ferragens d&apos;Ávila")) || textos.contains(QString::fromUtf8("Ferragens d'Ávila")))
        << textos.toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("Madeiras Sul")));
    Clicar(janela, QStringLiteral("Cancelar"));
}

// With the customisation that offers it, "Cadastro" > "Pessoa" > "Edição fornecedores sem
// obrigatoriedade de vínculo de documento...": a supplier typed by its number shows its name,
// the exemption ticked and applied.
class FornecedoresIsentos : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        DefinirPersonalizacaoCliente(17, true);
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    void TearDown() override
    {
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(17, false);
    }
};

TEST_F(FornecedoresIsentos, IsencaoMarcadaNoFornecedor)
{
    Executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (520, 'Vidraçaria Leste', 'N')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (520)"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Cadastro"),
                            {QStringLiteral("Pessoa"), QString::fromUtf8("Edição fornecedores sem obrigatoriedade de vínculo de documento...")},
                            QStringLiteral("Edição Fornecedores Sem Obrigatoriedade de Documento Vinculado"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    PreencherEmOrdem(janela, {{QStringLiteral("Fornecedor"), QStringLiteral("520")}});
    respostas.Concluir(300);
    auto *nome = janela->findChild<QLabel *>(QStringLiteral("lblNomecad"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QString::fromUtf8("Vidraçaria Leste"));
    Clicar(janela, QString::fromUtf8("O fornecedor é isento de obrigatoriedade de vínculo de imagem dos documentos"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select FornecedoresSemDocumento from FORNEC where FORNECEDOR = 520")).toString(), QStringLiteral("S"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

}
