// A payable and a receivable typed into the financial document editor with what they refer to
// typed in first through their own windows: saved, closed, found again through the lookup and
// reopened with every value as typed; and a document with something left out, refused by the
// first check that misses it.
#include "operador/Operador.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/Autorizacao.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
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

// One side's editor as the operator finds it: its menu entry, its title and the captions that
// differ by side.
struct Lado {
    QStringList caminho;
    QString titulo;
    QString contraparte;
    QString valor;
    QString localizar;
    QString tabela;
};

const Lado Pagar{{QStringLiteral("Contas a pagar"), QStringLiteral("Edição...")}, QStringLiteral("Contas a Pagar: Manutenção"),
                 QStringLiteral("Fornecedor"), QStringLiteral("Valor a pagar"), QStringLiteral("Documentos a pagar: Localizar registro"),
                 QStringLiteral("DOCPAG")};
const Lado Receber{{QStringLiteral("Contas a receber"), QStringLiteral("Edição...")}, QStringLiteral("Contas a Receber: Manutenção"),
                   QStringLiteral("Cliente"), QStringLiteral("Valor a receber"),
                   QStringLiteral("Documentos a receber: Localizar registro"), QStringLiteral("DOCREC")};

// What a document is typed with; a part left empty is not typed.
struct Digitado {
    QList<std::pair<QString, QString>> cabecalho;   // label and text, in the order typed
    QStringList parcela;                            // "Outras parcelas": due date and value
    QStringList categoria;                          // code and value
    QStringList centro;                             // code and value
};

class DocumentosFinanceiros : public SuiteConectada {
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

    // The person, local, category and cost centre a document names, each typed in its own
    // window; `pessoa` gets the person's number.
    void CadastrarReferencias(QString &pessoa)
    {
        QWidget *cadastro = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Pessoa"), QStringLiteral("Edição...")},
                                        QStringLiteral("Cadastro: Edição"));
        ASSERT_NE(cadastro, nullptr);
        Preencher(cadastro, QStringLiteral("Nome"), QStringLiteral("Exemplo Comércio Ltda"));
        respostas.Mensagem(QStringLiteral("Deseja Buscar informações cadastrais"), QStringLiteral("Não"));
        Preencher(cadastro, QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
        Tecla(Qt::Key_Tab);
        respostas.Concluir(1000);
        Clicar(cadastro, QStringLiteral("Aplicar"));
        respostas.Concluir(500);
        Clicar(cadastro, QStringLiteral("Fechar"));
        respostas.Concluir(500);
        pessoa = Valor(QStringLiteral("select NUMCAD from CADASTRO where NOMECAD = 'Exemplo Comércio Ltda'")).toString();
        ASSERT_FALSE(pessoa.isEmpty()) << respostas.TextosMostrados().join(u'\n').toStdString();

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
    }

    // The whole document of `lado`: the first instalment on the header, the second in "Outras
    // parcelas", one category and one cost centre for the whole value.
    static Digitado Completo(const Lado &lado, const QString &pessoa)
    {
        return {{{QStringLiteral("Emissão"), QStringLiteral("05/01/2027")},
                 {lado.contraparte, pessoa},
                 {QStringLiteral("Local"), QStringLiteral("10")},
                 {lado.valor, QStringLiteral("1.000,00")},
                 {QStringLiteral("Valor"), QStringLiteral("400,00")},
                 {QStringLiteral("Vencimento"), QStringLiteral("05/02/2027")}},
                {QStringLiteral("05/03/2027"), QStringLiteral("600,00")},
                {QStringLiteral("1"), QStringLiteral("1.000,00")},
                {QStringLiteral("ADM"), QStringLiteral("1.000,00")}};
    }

    // Types `doc` into the open editor, header first, then the grids of the tabs.
    void DigitarDocumento(QWidget *janela, const Digitado &doc)
    {
        ClicarNaAbaDoPagar(janela, QStringLiteral("Principal"));
        for (const auto &[rotulo, texto] : doc.cabecalho) {
            Preencher(janela, rotulo, texto);
            Tecla(Qt::Key_Tab);
            respostas.Concluir(300);
        }
        if (!doc.parcela.isEmpty())
            NovaLinha(janela->findChild<QAbstractItemView *>(QStringLiteral("dbgVencimentos")), QStringLiteral("Vencimento"), doc.parcela);
        ClicarNaAbaDoPagar(janela, QStringLiteral("Classificação"));
        if (!doc.categoria.isEmpty())
            NovaLinha(janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev")), QStringLiteral("Categoria"), doc.categoria);
        if (!doc.centro.isEmpty())
            NovaLinha(janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc")), QStringLiteral("Centro de custo"), doc.centro);
    }

    // The road of one side: the document typed, saved, closed, found again through the lookup
    // and reopened with every value as typed; `reaberta` gets the window left open on it.
    void GuardarEncontrarEReabrir(const Lado &lado, QWidget **reaberta = nullptr)
    {
        QString pessoa;
        CadastrarReferencias(pessoa);
        if (HasFatalFailure())
            return;
        QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), lado.caminho, lado.titulo);
        ASSERT_NE(janela, nullptr);
        const Digitado doc = Completo(lado, pessoa);
        DigitarDocumento(janela, doc);
        Clicar(janela, QStringLiteral("Aplicar"));
        respostas.Concluir(1000);
        ASSERT_EQ(Valor(QStringLiteral("select count(*) from ") + lado.tabela).toInt(), 1)
            << respostas.TextosMostrados().join(u'\n').toStdString();
        Clicar(janela, QStringLiteral("Fechar"));
        respostas.Concluir(500);

        // Found again through the lookup, its only line picked and "OK".
        janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), lado.caminho, lado.titulo);
        ASSERT_NE(janela, nullptr);
        respostas.Quando(
            [&lado](QWidget *localizar) {
                EXPECT_EQ(localizar->windowTitle(), lado.localizar);
                QAbstractItemView *grade = Grade(localizar);
                ASSERT_NE(grade, nullptr);
                ASSERT_EQ(grade->model()->rowCount(), 1);
                ClicarNaCelula(grade, 0, QStringLiteral("Número interno"));
                Clicar(localizar, QStringLiteral("OK"));
            },
            QStringLiteral("Localizar registro"));
        Clicar(janela, QStringLiteral("Localizar"));
        respostas.Concluir(1000);

        if (reaberta)
            *reaberta = janela;
        // A new window, with grids of its own.
        auto *parcelas = janela->findChild<QAbstractItemView *>(QStringLiteral("dbgVencimentos"));
        auto *categorias = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev"));
        auto *centros = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc"));
        ASSERT_TRUE(parcelas && categorias && centros);
        ClicarNaAbaDoPagar(janela, QStringLiteral("Principal"));
        // The dates are date-time columns: their boxes show the day typed at midnight.
        for (auto [rotulo, texto] : doc.cabecalho) {
            if (rotulo == QStringLiteral("Emissão") || rotulo == QStringLiteral("Vencimento"))
                texto += QStringLiteral(" 00:00");
            EXPECT_EQ(Mostrado(janela, rotulo), texto) << rotulo.toStdString();
        }
        ASSERT_EQ(parcelas->model()->rowCount(), 1);
        EXPECT_EQ(TextoDaCelula(parcelas, 0, QStringLiteral("Vencimento")), doc.parcela[0]);
        EXPECT_EQ(TextoDaCelula(parcelas, 0, QStringLiteral("Valor")), doc.parcela[1]);
        ClicarNaAbaDoPagar(janela, QStringLiteral("Classificação"));
        ASSERT_EQ(categorias->model()->rowCount(), 1);
        EXPECT_EQ(TextoDaCelula(categorias, 0, QStringLiteral("Categoria")), doc.categoria[0]);
        EXPECT_EQ(TextoDaCelula(categorias, 0, QStringLiteral("Valor")), doc.categoria[1]);
        ASSERT_EQ(centros->model()->rowCount(), 1);
        EXPECT_EQ(TextoDaCelula(centros, 0, QStringLiteral("Centro de custo")), doc.centro[0]);
        EXPECT_EQ(TextoDaCelula(centros, 0, QStringLiteral("Valor")), doc.centro[1]);
    }
};

class ContasAPagar : public DocumentosFinanceiros {};
class ContasAReceber : public DocumentosFinanceiros {};
class DocumentoIncompleto : public DocumentosFinanceiros {};

// The company posts its documents' provisions, obligatorily, on a chart of two accounts, set
// before the login reads the company's parameters and the chart in force.
class ProvisaoDoPagar : public DocumentosFinanceiros {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        Executar(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'O'"));
        Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2000-01-01')"));
        Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_TIPCTA) values (1, '2.1.01', 'A'), (1, '3.1.01', 'A')"));
        EntrarNaSuite();
        respostas.Concluir();
    }
};

// The company limits surcharges and discounts to 2 % of a value up to 5,000.00; a manager may
// authorise more. Set before the login reads the company's parameters.
class LimiteDeAcrescimosNoEditor : public DocumentosFinanceiros {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        Executar(QStringLiteral("update PARFN set UsarLimiteMaximoDeAcrescimos = 'S', LimTolMaximoDeAcrescimos = 5000, "
                                "PercentualMximoaDeAcrescimos = 2, ValorMaximoDeAcrescimos = 80"));
        Executar(QStringLiteral("insert into OPERADOR (Numero, NOME, SUSPENSO, PodeAutorizarAcrescimosAcimaDoPermitido) "
                                "values (101, 'gerente', 'N', 'S')"));
        EntrarNaSuite();
        respostas.Concluir();
        // the authoriser's password is the administrator's to set, whoever the suite logs in as
        db::Connection administrador(QStringLiteral("autorizador"));
        administrador.setConnectionString(Conexao(kAdmin, kSenha));
        administrador.open();
        GravarSenhaDeAutorizador(administrador, 101, QStringLiteral("SenhaAutorizarAcrescimosAcimaDoPermitido"),
                                 QStringLiteral("Desc0nto!"));
    }
    // The authoriser's prompt, answered by the manager or cancelled.
    void Autorizacao(bool concede)
    {
        respostas.Quando(
            [concede](QWidget *pedido) {
                EXPECT_EQ(pedido->windowTitle(), QString::fromUtf8("Autorização"));
                if (concede) {
                    Preencher(pedido, QStringLiteral("Nome"), QStringLiteral("gerente"));
                    Preencher(pedido, QStringLiteral("Senha"), QStringLiteral("Desc0nto!"));
                    Clicar(pedido, QStringLiteral("OK"));
                } else {
                    Clicar(pedido, QStringLiteral("Cancelar"));
                }
            },
            QString::fromUtf8("o autorizador dos acréscimos"));
    }
};

}

TEST_F(ContasAPagar, GuardadaEncontradaPelaLocalizacaoEReabertaComoDigitada)
{
    GuardarEncontrarEReabrir(Pagar);
}

TEST_F(ContasAReceber, GuardadaEncontradaPelaLocalizacaoEReabertaComoDigitada)
{
    GuardarEncontrarEReabrir(Receber);
    // What the database holds, read on a connection of its own.
    const QString numint = Valor(QStringLiteral("select NUMINT from DOCREC")).toString();
    const struct {
        const char *sql;
        QVariant esperado;
    } lidos[] = {
        {"select CLIENTE from DOCREC", Valor(QStringLiteral("select NUMCAD from CADASTRO"))},
        {"select LOCAL from DOCREC", 10},
        {"select VALORLCTO from DOCREC", 1000.0},
        {"select VALOR from DOCREC", 400.0},
        {"select count(*) from DOCRECVC where NUMINT = :n", 1},
        {"select VALOR from DOCRECVC where NUMINT = :n", 600.0},
        {"select CONTAEV from DOCRECEV where NUMDOC = :n", QStringLiteral("1")},
        {"select VALOR from DOCRECEV where NUMDOC = :n", 1000.0},
        {"select CONTACC from DOCRECCC where NUMDOC = :n", QStringLiteral("ADM")},
        {"select VALOR from DOCRECCC where NUMDOC = :n", 1000.0},
    };
    for (const auto &l : lidos) {
        const QString sql = QString::fromUtf8(l.sql).replace(QStringLiteral(":n"), numint);
        EXPECT_EQ(Valor(sql).toString(), l.esperado.toString()) << l.sql;
    }
    EXPECT_TRUE(Valor(QStringLiteral("select DATAEMI from DOCREC")).toString().startsWith(QStringLiteral("2027-01-05")));
}

// The stored payable reopened, its history typed over on the header and applied: the same row
// takes the new history, its value, instalments and classification stay as they were, and the
// window shows the history as typed.
TEST_F(ContasAPagar, ReabertaAlteradaNoCabecalhoEGuardada)
{
    QWidget *janela = nullptr;
    GuardarEncontrarEReabrir(Pagar, &janela);
    if (HasFatalFailure())
        return;
    ASSERT_NE(janela, nullptr);
    const QString numint = Valor(QStringLiteral("select NUMINT from DOCPAG")).toString();
    ClicarNaAbaDoPagar(janela, QStringLiteral("Principal"));
    Preencher(janela, QStringLiteral("Histórico"), QStringLiteral("Aluguel de janeiro"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    const struct {
        const char *sql;
        QString esperado;
    } lidos[] = {
        {"select count(*) from DOCPAG", QStringLiteral("1")},
        {"select NUMINT from DOCPAG", numint},
        {"select HISTORICO from DOCPAG", QStringLiteral("Aluguel de janeiro")},
        {"select VALORLCTO from DOCPAG", QStringLiteral("1000")},
        {"select count(*) from DOCPAGVC", QStringLiteral("1")},
        {"select VALOR from DOCPAGEV", QStringLiteral("1000")},
        {"select VALOR from DOCPAGCC", QStringLiteral("1000")},
    };
    for (const auto &l : lidos)
        EXPECT_EQ(Valor(QString::fromUtf8(l.sql)).toString(), l.esperado) << l.sql << "\n"
                                                                       << respostas.TextosMostrados().join(u'\n').toStdString();
    ClicarNaAbaDoPagar(janela, QStringLiteral("Principal"));
    EXPECT_EQ(Mostrado(janela, QStringLiteral("Histórico")), QStringLiteral("Aluguel de janeiro"));
}

// Each case is the whole document but for what it leaves out, saved with "Aplicar": the message
// is the one of the first check, in the order the editor runs them, that finds something
// missing, and the only one shown; nothing is stored and what was typed stays on screen. A
// document without its supplier or customer passes every check, so it is no case here.
TEST_F(DocumentoIncompleto, RecusadoPelaPrimeiraVerificacaoQueFalta)
{
    QString pessoa;
    CadastrarReferencias(pessoa);
    ASSERT_FALSE(HasFatalFailure());
    struct Caso {
        const char *nome;
        const Lado *lado;
        QStringList semCabecalho;   // labels not typed
        bool semParcela, semCategoria, semCentro;
        QString mensagem;
        QString foco;   // the label whose control the refusal brings the operator to
    };
    const QString parcelas = QStringLiteral("Soma dos valores das parcelas é: 400,00 não confere com o valor total do documento: 1.000,00");
    const QString emissao = QStringLiteral("A data de emissão deve ser preenchida.");
    const Caso casos[] = {
        {"valor", &Pagar, {QStringLiteral("Valor a pagar")}, false, false, false, QStringLiteral("Valor do documento deve ser maior que zero"), {}},
        {"categoria", &Pagar, {}, false, true, false, QStringLiteral("Você deve distribuir as categorias"), {}},
        {"centro de custo", &Pagar, {}, false, false, true, QStringLiteral("Você deve distribuir os centros de custos"), {}},
        {"segunda parcela", &Pagar, {}, true, false, false, parcelas, {}},
        {"emissão", &Pagar, {QStringLiteral("Emissão")}, false, false, false, emissao, QStringLiteral("Emissão")},
        {"local", &Pagar, {QStringLiteral("Local")}, false, false, false, QStringLiteral("O local deve ser preenchido."), QStringLiteral("Local")},
        // Two things left out: the check that runs first speaks alone.
        {"local e segunda parcela", &Pagar, {QStringLiteral("Local")}, true, false, false, parcelas, {}},
        {"emissão e categoria", &Pagar, {QStringLiteral("Emissão")}, false, true, false, QStringLiteral("Você deve distribuir as categorias"), {}},
        {"emissão a receber", &Receber, {QStringLiteral("Emissão")}, false, false, false, emissao, QStringLiteral("Emissão")},
        {"categoria a receber", &Receber, {}, false, true, false, QStringLiteral("Você deve distribuir as categorias"), {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Digitado doc = Completo(*caso.lado, pessoa);
        doc.cabecalho.removeIf([&](const auto &c) { return caso.semCabecalho.contains(c.first); });
        if (caso.semParcela)
            doc.parcela.clear();
        if (caso.semCategoria)
            doc.categoria.clear();
        if (caso.semCentro)
            doc.centro.clear();
        QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), caso.lado->caminho, caso.lado->titulo);
        ASSERT_NE(janela, nullptr);
        DigitarDocumento(janela, doc);
        const size_t antes = respostas.Mostrados().size();
        respostas.Mensagem(caso.mensagem);
        Clicar(janela, QStringLiteral("Aplicar"));
        respostas.Concluir(1000);
        QStringList vistos;
        for (size_t i = antes; i < respostas.Mostrados().size(); ++i)
            vistos << respostas.Mostrados()[i].texto;
        EXPECT_EQ(vistos, QStringList{caso.mensagem});
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from ") + caso.lado->tabela).toInt(), 0);
        if (!caso.foco.isEmpty()) {
            QWidget *campo = Campo(janela, caso.foco);
            ASSERT_NE(campo, nullptr);
            // the control that takes the keys once the window is active again
            QWidget *foco = janela->window()->focusWidget();
            EXPECT_TRUE(foco && (foco == campo || campo->isAncestorOf(foco)))
                << (foco ? foco->objectName().toStdString() : std::string("(nenhum)"));
        }

        // What was typed is still there.
        ClicarNaAbaDoPagar(janela, QStringLiteral("Principal"));
        for (const auto &[rotulo, texto] : doc.cabecalho)
            EXPECT_TRUE(Mostrado(janela, rotulo).startsWith(texto)) << rotulo.toStdString() << ": " << Mostrado(janela, rotulo).toStdString();
        auto *vencimentos = janela->findChild<QAbstractItemView *>(QStringLiteral("dbgVencimentos"));
        ASSERT_NE(vencimentos, nullptr);
        EXPECT_EQ(TextoDaCelula(vencimentos, 0, QStringLiteral("Valor")), doc.parcela.value(1));
        ClicarNaAbaDoPagar(janela, QStringLiteral("Classificação"));
        auto *categorias = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev"));
        auto *centros = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc"));
        ASSERT_TRUE(categorias && centros);
        EXPECT_EQ(TextoDaCelula(categorias, 0, QStringLiteral("Categoria")), doc.categoria.value(0));
        EXPECT_EQ(TextoDaCelula(centros, 0, QStringLiteral("Centro de custo")), doc.centro.value(0));

        respostas.Mensagem(QStringLiteral("Você deseja continuar e perder as alterações"), QStringLiteral("Sim"));
        Clicar(janela, QStringLiteral("Fechar"));
        respostas.Concluir(1000);
    }
}

// A payable typed with nothing on its accounting tab is saved with its provision entry: the
// category's account debited and the supplier's credited for the whole value, under one header
// of the document.
TEST_F(ProvisaoDoPagar, GuardadaComOLancamentoDaProvisao)
{
    QString pessoa;
    CadastrarReferencias(pessoa);
    ASSERT_FALSE(HasFatalFailure());
    Executar(QStringLiteral("update EVENTO set CODCTA = '3.1.01' where CONTAEV = '1'"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) select %1 where not exists (select 1 from FORNEC where FORNECEDOR = %1)").arg(pessoa));
    Executar(QString::fromUtf8("update FORNEC set CODCTA = '2.1.01', \"Contabilizar Provisão\" = 'S' where FORNECEDOR = %1").arg(pessoa));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), Pagar.caminho, Pagar.titulo);
    ASSERT_NE(janela, nullptr);
    DigitarDocumento(janela, Completo(Pagar, pessoa));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG")).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString numint = Valor(QStringLiteral("select NUMINT from DOCPAG")).toString();
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from LCBA2Hdr where Tipo = 'Provisão' and ChaveDocpag = %1").arg(numint)).toInt(), 1);
    const QString linhas = QStringLiteral("select %1 from LCBA2 l join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where h.ChaveDocpag = %2 and %3");
    EXPECT_EQ(Valor(linhas.arg(QStringLiteral("count(*)"), numint, QStringLiteral("1=1"))).toInt(), 2);
    EXPECT_EQ(Valor(linhas.arg(QStringLiteral("A02_VALOR"), numint, QStringLiteral("A02_D_C = 'D' and A02_CODCTA = '3.1.01'"))).toDouble(), 1000.0);
    EXPECT_EQ(Valor(linhas.arg(QStringLiteral("A02_VALOR"), numint, QStringLiteral("A02_D_C = 'C' and A02_CODCTA = '2.1.01'"))).toDouble(), 1000.0);
    EXPECT_EQ(Valor(linhas.arg(QStringLiteral("NUMCAD"), numint, QStringLiteral("A02_D_C = 'C'"))).toString(), pessoa);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

// The company uses advances, set before the login reads its parameters.
class AdiantamentosDoPagar : public DocumentosFinanceiros {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        Iniciar();
        Executar(QStringLiteral("insert into PARFN (UsarAdiantamento) select 'S' where not exists (select 1 from PARFN)"));
        Executar(QStringLiteral("update PARFN set UsarAdiantamento = 'S'"));
        EntrarNaSuite();
        respostas.Concluir();
    }
};

// A payable of 1.000,00 whose supplier has a paid advance of 600,00 of the same month: "Baixar
// adiantamentos" proposes it, OK makes it an instalment of its own and leaves 400,00 on the
// issue date, and the saved document's instalment names the advance.
TEST_F(AdiantamentosDoPagar, BaixadoPeloEscolhedorDeAdiantamentos)
{
    QString pessoa;
    CadastrarReferencias(pessoa);
    ASSERT_FALSE(HasFatalFailure());
    Executar(QStringLiteral("insert into DOCPAG (Tipo, FORNECEDOR, LOCAL, HISTORICO, VALOR, VALORLCTO, DATAEMI, DATAVENC, SITPGTO) "
                            "values ('Adiantamento', %1, '10', 'Adiantamento de janeiro', 600, 600, '2027-01-02', '2027-01-02', 'Q')")
                 .arg(pessoa));
    const QString adiantamento = Valor(QStringLiteral("select NUMINT from DOCPAG where Tipo = 'Adiantamento'")).toString();
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), Pagar.caminho, Pagar.titulo);
    ASSERT_NE(janela, nullptr);
    Digitado doc = Completo(Pagar, pessoa);
    doc.cabecalho.removeIf([](const auto &c) { return c.first == QStringLiteral("Valor") || c.first == QStringLiteral("Vencimento"); });
    doc.parcela.clear();
    doc.categoria.clear();
    doc.centro.clear();
    DigitarDocumento(janela, doc);
    ClicarNaAbaDoPagar(janela, QStringLiteral("Principal"));
    auto *ligacao = janela->findChild<QLabel *>(QStringLiteral("lblBaixarAdiantamentos"));
    ASSERT_NE(ligacao, nullptr);
    ASSERT_TRUE(ligacao->isVisible());
    QStringList vistos;
    respostas.Quando(
        [&vistos](QWidget *escolha) {
            auto *grade = escolha->findChild<QAbstractItemView *>(QStringLiteral("grdAdiantamentos"));
            ASSERT_NE(grade, nullptr);
            for (int i = 0; i < grade->model()->rowCount(); ++i)
                vistos << grade->model()->index(i, 4).data().toString() + u' '
                              + (grade->model()->index(i, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? u'*' : u'-');
            Clicar(escolha, QStringLiteral("OK"));
        },
        QStringLiteral("Selecionar adiantamentos"));
    QTest::mouseClick(ligacao, Qt::LeftButton);
    respostas.Concluir(1000);
    EXPECT_EQ(vistos, QStringList{adiantamento + QStringLiteral(" *")});
    ClicarNaAbaDoPagar(janela, QStringLiteral("Classificação"));
    NovaLinha(janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagev")), QStringLiteral("Categoria"),
              {QStringLiteral("1"), QStringLiteral("1.000,00")});
    NovaLinha(janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocpagcc")), QStringLiteral("Centro de custo"),
              {QStringLiteral("ADM"), QStringLiteral("1.000,00")});
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from DOCPAG where coalesce(Tipo, '') <> 'Adiantamento'")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from DOCPAG where coalesce(Tipo, '') <> 'Adiantamento'")).toDouble(), 400.0);
    EXPECT_TRUE(Valor(QStringLiteral("select DATAVENC from DOCPAG where coalesce(Tipo, '') <> 'Adiantamento'")).toString().startsWith(QStringLiteral("2027-01-05")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCPAGVC")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select VALOR from DOCPAGVC")).toDouble(), 600.0);
    EXPECT_EQ(Valor(QStringLiteral("select NUMADT from DOCPAGVC")).toString(), adiantamento);
    EXPECT_EQ(Valor(QStringLiteral("select SITPGTO from DOCPAGVC")).toString(), QStringLiteral("A"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);
}

// A receivable of 1,000.00 settled in the editor: a surcharge of 20.00 alone is within 2 % and
// asks nobody; 30.00 with a discount of 30.00 is 60.00 against the limit and asks, refused when
// the prompt is cancelled and kept with the manager's name when he allows it; the same
// document changed afterwards to 60.00 and 30.00 asks again.
TEST_F(LimiteDeAcrescimosNoEditor, AcrescimoEDescontoSomamContraOLimite)
{
    QString pessoa;
    CadastrarReferencias(pessoa);
    if (HasFatalFailure())
        return;
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), Receber.caminho, Receber.titulo);
    ASSERT_NE(janela, nullptr);
    DigitarDocumento(janela, {{{QStringLiteral("Emissão"), QStringLiteral("05/01/2027")},
                               {Receber.contraparte, pessoa},
                               {QStringLiteral("Local"), QStringLiteral("10")},
                               {Receber.valor, QStringLiteral("1.000,00")},
                               {QStringLiteral("Valor"), QStringLiteral("1.000,00")},
                               {QStringLiteral("Vencimento"), QStringLiteral("05/02/2027")}},
                              {},
                              {QStringLiteral("1"), QStringLiteral("1.000,00")},
                              {QStringLiteral("ADM"), QStringLiteral("1.000,00")}});
    ClicarNaAbaDoPagar(janela, QStringLiteral("Principal"));
    Clicar(janela, QStringLiteral("Quitada"));
    respostas.Concluir(300);
    auto quitar = [&](const char *acrescimo, const char *desconto, const char *pago) {
        ClicarNaAbaDoPagar(janela, QString::fromUtf8("Quitação"));
        PreencherEmOrdem(janela, {{QString::fromUtf8("Data da quitação"), QStringLiteral("05/02/2027")},
                                  {QString::fromUtf8("Acréscimo"), QString::fromLatin1(acrescimo)},
                                  {QStringLiteral("Desconto"), QString::fromLatin1(desconto)},
                                  {QStringLiteral("Valor pago"), QString::fromLatin1(pago)}});
    };
    auto gravado = [&](const char *coluna) { return Valor(QStringLiteral("select %1 from DOCREC").arg(QLatin1String(coluna))).toString(); };

    quitar("20,00", "0,00", "1.020,00");
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    ASSERT_EQ(gravado("SITPGTO"), u"Q") << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(gravado("AutorizadorAcrescimos"), QString());

    quitar("30,00", "30,00", "1.000,00");
    Autorizacao(false);
    respostas.Mensagem(QStringLiteral("superam o limite estabelecido e não houve autorização"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    EXPECT_EQ(gravado("ACRESCIMO"), u"20");
    Autorizacao(true);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    EXPECT_EQ(gravado("ACRESCIMO"), u"30");
    EXPECT_EQ(gravado("DESCONTO"), u"30");
    EXPECT_EQ(gravado("AutorizadorAcrescimos"), u"gerente");
    EXPECT_EQ(gravado("ACRESCIMOAAutorizar"), u"30");

    quitar("60,00", "30,00", "1.030,00");
    Autorizacao(false);
    respostas.Mensagem(QStringLiteral("supera o valor previamente autorizado"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    EXPECT_EQ(gravado("ACRESCIMO"), u"30");
    EXPECT_EQ(gravado("ACRESCIMOAAutorizar"), u"30");
}
