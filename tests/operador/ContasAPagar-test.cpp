// A payable typed into the financial document editor with what it refers to typed in first
// through their own windows: saved, closed, found again through the lookup and reopened with
// every value as typed.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace operador;

namespace {

void ClicarNaAbaDoPagar(QWidget *janela, const QString &aba)
{
    for (QTabBar *barra : janela->findChildren<QTabBar *>())
        for (int i = 0; barra->isVisible() && i < barra->count(); ++i)
            if (SemAtalho(barra->tabText(i)) == aba) {
                Ativar(barra);
                QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
                return;
            }
    ADD_FAILURE() << "aba \"" << aba.toStdString() << "\" não está em " << janela->windowTitle().toStdString();
}

// What the control of the label `rotulo` shows.
QString Mostrado(QWidget *janela, const QString &rotulo)
{
    QWidget *c = Campo(janela, rotulo);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *b = qobject_cast<QComboBox *>(c))
        return b->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(c))
        return s->text();
    return QStringLiteral("(sem campo)");
}

// A new line of a grid: Insert, then Tab past the columns before the first one typed, each
// value followed by Tab, as the keys move along the line.
void NovaLinha(QAbstractItemView *grade, int pular, const QStringList &valores)
{
    ASSERT_NE(grade, nullptr);
    ClicarEm(grade);
    Tecla(Qt::Key_Insert);
    for (int i = 0; i < pular; ++i)
        Tecla(Qt::Key_Tab);
    for (const QString &v : valores) {
        Digitar(v);
        Tecla(Qt::Key_Tab);
    }
}

}

class ContasAPagar : public SuiteConectada {
protected:
    // A window of the main area, typed in, applied and closed.
    void Cadastrar(const QString &menu, const QStringList &caminho, const QString &titulo, const QString &novo,
                   const QList<std::pair<QString, QString>> &campos)
    {
        QWidget *janela = AbrirNaArea(*principal, menu, caminho, titulo);
        ASSERT_NE(janela, nullptr);
        if (!novo.isEmpty())
            Clicar(janela, novo);
        for (const auto &[rotulo, texto] : campos)
            Preencher(janela, rotulo, texto);
        Clicar(janela, QStringLiteral("Aplicar"));
        respostas.Concluir(500);
        Clicar(janela, QStringLiteral("Fechar"));
        respostas.Concluir(500);
    }
};

TEST_F(ContasAPagar, GuardadaEncontradaPelaLocalizacaoEReabertaComoDigitada)
{
    QWidget *pessoa = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pessoa"), QStringLiteral("Edição...")},
                                  QStringLiteral("Cadastro: Edição"));
    ASSERT_NE(pessoa, nullptr);
    Preencher(pessoa, QStringLiteral("Nome"), QStringLiteral("Fornecedor Exemplo Ltda"));
    respostas.Mensagem(QStringLiteral("Deseja Buscar informações cadastrais"), QStringLiteral("Não"));
    Preencher(pessoa, QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(1000);
    Clicar(pessoa, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    Clicar(pessoa, QStringLiteral("Fechar"));
    respostas.Concluir(500);
    const QString fornecedor = Valor(QStringLiteral("select NUMCAD from CADASTRO where NOMECAD = 'Fornecedor Exemplo Ltda'")).toString();
    ASSERT_FALSE(fornecedor.isEmpty()) << respostas.TextosMostrados().join(u'\n').toStdString();

    Cadastrar(QStringLiteral("Tabela"), {QStringLiteral("Local"), QStringLiteral("Edição...")}, QStringLiteral("Local: Edição"), {},
              {{QStringLiteral("Código"), QStringLiteral("10")}, {QStringLiteral("Descrição"), QStringLiteral("Escritório")}});
    Cadastrar(QStringLiteral("Tabela"), {QStringLiteral("Categoria"), QStringLiteral("Edição...")}, QStringLiteral("Categoria: Edição"),
              QStringLiteral("Nova"), {{QStringLiteral("Código"), QStringLiteral("1")}, {QStringLiteral("Descrição"), QStringLiteral("Despesas")}});
    Cadastrar(QStringLiteral("Tabela"), {QStringLiteral("Centro de custo"), QStringLiteral("Edição alfanumérica...")},
              QStringLiteral("Centro de Custo: Edição"), {},
              {{QStringLiteral("Código"), QStringLiteral("ADM")}, {QStringLiteral("Descrição"), QStringLiteral("Administração")}});
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from LOCAL where LOCAL = 10")).toInt(), 1);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from EVENTO where CONTAEV = '1'")).toInt(), 1);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from LCBA9 where CONTACC = 'ADM'")).toInt(), 1);

    const QString titulo = QStringLiteral("Contas a Pagar: Manutenção");
    const QStringList caminho = {QStringLiteral("Contas a pagar"), QStringLiteral("Edição...")};
    QWidget *pagar = AbrirNaArea(*principal, QStringLiteral("Cadastro"), caminho, titulo);
    ASSERT_NE(pagar, nullptr);
    // The first instalment on the header, the second in "Outras parcelas".
    const QList<std::pair<QString, QString>> cabecalho = {
        {QStringLiteral("Emissão"), QStringLiteral("05/01/2027")}, {QStringLiteral("Fornecedor"), fornecedor},
        {QStringLiteral("Local"), QStringLiteral("10")},           {QStringLiteral("Valor a pagar"), QStringLiteral("1.000,00")},
        {QStringLiteral("Valor"), QStringLiteral("400,00")},       {QStringLiteral("Vencimento"), QStringLiteral("05/02/2027")}};
    for (const auto &[rotulo, texto] : cabecalho) {
        Preencher(pagar, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(300);
    }
    auto *parcelas = pagar->findChild<QAbstractItemView *>(QStringLiteral("dbgVencimentos"));
    NovaLinha(parcelas, 2, {QStringLiteral("05/03/2027"), QStringLiteral("600,00")});
    ClicarNaAbaDoPagar(pagar, QStringLiteral("Classificação"));
    auto *categorias = pagar->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev"));
    NovaLinha(categorias, 1, {QStringLiteral("1"), QStringLiteral("1.000,00")});
    auto *centros = pagar->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc"));
    NovaLinha(centros, 1, {QStringLiteral("ADM"), QStringLiteral("1.000,00")});
    Clicar(pagar, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(pagar, QStringLiteral("Fechar"));
    respostas.Concluir(500);

    // Found again through the lookup, its only line picked and "OK".
    pagar = AbrirNaArea(*principal, QStringLiteral("Cadastro"), caminho, titulo);
    ASSERT_NE(pagar, nullptr);
    respostas.Quando(
        [](QWidget *localizar) {
            EXPECT_EQ(localizar->windowTitle(), QStringLiteral("Documentos a pagar: Localizar registro"));
            QAbstractItemView *grade = Grade(localizar);
            ASSERT_NE(grade, nullptr);
            ASSERT_EQ(grade->model()->rowCount(), 1);
            ClicarNaCelula(grade, 0, QStringLiteral("Número interno"));
            Clicar(localizar, QStringLiteral("OK"));
        },
        QStringLiteral("Localizar registro"));
    Clicar(pagar, QStringLiteral("Localizar"));
    respostas.Concluir(1000);

    // A new window, with grids of its own.
    parcelas = pagar->findChild<QAbstractItemView *>(QStringLiteral("dbgVencimentos"));
    categorias = pagar->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev"));
    centros = pagar->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc"));
    ASSERT_TRUE(parcelas && categorias && centros);
    ClicarNaAbaDoPagar(pagar, QStringLiteral("Principal"));
    // The dates are date-time columns: their boxes show the day typed at midnight.
    for (auto [rotulo, texto] : cabecalho) {
        if (rotulo == QStringLiteral("Emissão") || rotulo == QStringLiteral("Vencimento"))
            texto += QStringLiteral(" 00:00");
        EXPECT_EQ(Mostrado(pagar, rotulo), texto) << rotulo.toStdString();
    }
    ASSERT_EQ(parcelas->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(parcelas, 0, QStringLiteral("Vencimento")), QStringLiteral("05/03/2027"));
    EXPECT_EQ(TextoDaCelula(parcelas, 0, QStringLiteral("Valor")), QStringLiteral("600,00"));
    ClicarNaAbaDoPagar(pagar, QStringLiteral("Classificação"));
    ASSERT_EQ(categorias->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(categorias, 0, QStringLiteral("Categoria")), QStringLiteral("1"));
    EXPECT_EQ(TextoDaCelula(categorias, 0, QStringLiteral("Valor")), QStringLiteral("1.000,00"));
    ASSERT_EQ(centros->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(centros, 0, QStringLiteral("Centro de custo")), QStringLiteral("ADM"));
    EXPECT_EQ(TextoDaCelula(centros, 0, QStringLiteral("Valor")), QStringLiteral("1.000,00"));
}
