// The freight's lists and the insurance dialog's keys, from the transport system's menus: an
// intermunicipal loading order whose destination is picked by its name and whose line's
// service is picked by its name in the grid, priced by the region and saved; the insurance of a
// transport document typed into "Calcular seguro" with Enter alone, from the first cell to OK,
// a row added and left empty not written.
#include "operador/Operador.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

using namespace operador;

namespace {

class ListasDoFrete : public SuiteConectada {
protected:
    // a click on a link label's text, where the mouse finds the link
    static void ClicarNoLink(QLabel *rotulo)
    {
        ASSERT_NE(rotulo, nullptr);
        ASSERT_TRUE(rotulo->isVisible());
        const int largura = rotulo->fontMetrics().horizontalAdvance(QStringLiteral("Calcular seguro"));
        QTest::mouseClick(rotulo, Qt::LeftButton, Qt::NoModifier, QPoint(largura / 2, rotulo->height() / 2));
    }
    // Enter, and what it queued run as the event loop runs it before the next key
    static void Enter()
    {
        Tecla(Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(ListasDoFrete, OrdemComDestinoEServicoEscolhidosPeloNome)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (9701, 'Remetente da Lista', 'N'), "
                            "(9702, 'Destino da Lista', 'N')"));
    Executar(QStringLiteral("insert into CLIENTE (CLIENTE) values (9701), (9702)"));
    Executar(QStringLiteral("insert into REGIAO (CODREGIAO, DESCRICAO, PRECOFRETE) values ('RL1', 'Litoral', 40), ('RS1', 'Serra', 55)"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Valorserv) values (971, 'S97', 'Armazenagem', 'S', 3), "
                            "(972, 'S98', 'Descarga', 'S', 5)"));

    EscolherSistema(QStringLiteral("Transportes"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QStringLiteral("Intermunicipal"), QStringLiteral("Ordem de carregamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Ordem de Carregamento Intermunicipal: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    PreencherEmOrdem(janela, {{QString::fromUtf8("Data de emissão"), QStringLiteral("02/03/2026")},
                              {QStringLiteral("Remetente"), QStringLiteral("9701")},
                              {QString::fromUtf8("Destinatário"), QStringLiteral("9702")}});
    // the destination by its name: the list beside the code writes the code
    auto *regioes = janela->findChild<QComboBox *>(QStringLiteral("cbxRota"));
    ASSERT_NE(regioes, nullptr);
    ClicarEm(regioes);
    DigitarSobre(QStringLiteral("Serra"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    auto *rota = qobject_cast<QLineEdit *>(janela->findChild<QWidget *>(QStringLiteral("edtRota")));
    ASSERT_NE(rota, nullptr);
    EXPECT_EQ(rota->text().trimmed(), QStringLiteral("RS1"));

    // a line whose service is picked by its name in the grid, priced by the region
    QAbstractItemView *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("dbgItens"));
    ASSERT_NE(itens, nullptr);
    ClicarEm(itens);
    Tecla(Qt::Key_Insert);
    ASSERT_TRUE(itens->currentIndex().isValid());
    ClicarNaCelula(itens, itens->currentIndex().row(), QString::fromUtf8("Identificação"));
    Digitar(QStringLiteral("Descarga"));
    Tecla(Qt::Key_Tab);
    Digitar(QStringLiteral("02/03/2026"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_EQ(TextoDaCelula(itens, 0, QString::fromUtf8("Serviço")), QStringLiteral("972"));
    EXPECT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Valor")).trimmed(), QStringLiteral("55,00"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    EXPECT_EQ(Valor(QStringLiteral("select Rota from OrdCarregamentoCT where Remetente = 9701")).toString().trimmed(), QStringLiteral("RS1"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Valor from OrdCarregamentoCT where Remetente = 9701")).toDouble(), 55.0);
    EXPECT_EQ(Valor(QStringLiteral("select i.Numref from OrdCarregamentoCTit i join OrdCarregamentoCT o on o.Numord = i.Numord "
                                   "where o.Remetente = 9701"))
                  .toInt(),
              972);
}

TEST_F(ListasDoFrete, SeguroDigitadoComEnterAteOOK)
{
    Executar(QStringLiteral("insert into TabelasQVR..DOCUMENT (CODDOC, DESCDOC, TIPO) values ('NFT', 'Nota transportada', 'Nota')"));
    EscolherSistema(QStringLiteral("Transportes"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Intermunicipal"), QStringLiteral("Conhecimento de transporte...")});
    respostas.Concluir(500);
    QMdiSubWindow *janela = JanelaDaArea(*principal);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *conhecimento = janela->findChild<TEdicaoDocFinanceiro *>();
    ASSERT_NE(conhecimento, nullptr);
    Aba(conhecimento, QStringLiteral("CT-e"));

    QString total;
    respostas.Quando(
        [&total](QWidget *dialogo) {
            EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Notas fiscais transportadas - Dados para cálculo do seguro"));
            QAbstractItemView *notas = Grade(dialogo);
            ASSERT_NE(notas, nullptr);
            Clicar(dialogo, QStringLiteral("Incluir"));
            // each cell typed and taken by Enter, the next Enter moving on: the type, its
            // description, the number, the series and the value
            ClicarNaCelula(notas, 0, QStringLiteral("Documento"));
            Digitar(QStringLiteral("nft"));
            Enter();
            EXPECT_EQ(TextoDaCelula(notas, 0, QString::fromUtf8("Descrição")), QStringLiteral("Nota transportada"));
            Enter();
            Enter();
            for (const char *texto : {"321", "1", "4.000,00"}) {
                Digitar(QString::fromLatin1(texto));
                Enter();
                Enter();
            }
            EXPECT_EQ(notas->currentIndex().column(), 5) << "Emissão";
            auto *rotulo = dialogo->findChild<QLabel *>(QStringLiteral("lblTotal"));
            ASSERT_NE(rotulo, nullptr);
            total = rotulo->text();
            // an empty row's description: Enter leaves the grid for the percentage
            Clicar(dialogo, QStringLiteral("Incluir"));
            ClicarNaCelula(notas, 1, QStringLiteral("Documento"));
            Enter();
            EXPECT_EQ(notas->currentIndex().column(), 1);
            Enter();
            EXPECT_EQ(Foco() ? Foco()->objectName() : QString(), QStringLiteral("edtPercSeguro"));
            Tecla(Qt::Key_A, Qt::ControlModifier);
            Digitar(QStringLiteral("0,3"));
            // Enter goes on to OK, never pressing it; there Enter presses it
            Enter();
            EXPECT_TRUE(dialogo->isVisible());
            Enter();
        },
        QStringLiteral("o cálculo do seguro"));
    ClicarNoLink(conhecimento->findChild<QLabel *>(QStringLiteral("lblCalcularSeguro")));
    respostas.Concluir(3000);
    EXPECT_EQ(total, QStringLiteral("Total: 4.000,00"));
    db::Dataset &m = conhecimento->TabelaEdicao;
    EXPECT_NEAR(m.fieldByName(QStringLiteral("VALMERCTRP")).asFloat(), 4000, 1e-9);
    EXPECT_NEAR(m.fieldByName(QStringLiteral("SEGURO")).asFloat(), 12, 1e-9);
    // the row left empty is no invoice
    db::Dataset *origens = conhecimento->Conjunto(QStringLiteral("qryDocori"));
    ASSERT_NE(origens, nullptr);
    EXPECT_EQ(origens->recordCount(), 1);
}

} // namespace
