// The bank-entry editor on a company made by the program: entries and transfers typed, changed
// and deleted through the record base's save and delete, with the refusals the window makes.
#include "banking/movimento/EdicaoLancamentoBancario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "support/PlanoDeTeste.h"
#include "support/ModuloConectado.h"

#include "Repositorio/forms/grade/GradeEdicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EdicaoLancamento : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Executar("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco Um')");
        Executar("insert into CONTA (CODCONTA, NOMEBANCO) values (2, 'Banco Dois')");
        db::Params p;
        ModuloDados->Geral.execute(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('CHQ', 'Cheque', 'Cheque')"), p);
        ModuloDados->Geral.execute(QString::fromUtf8("insert into DOCUMENT (CODDOC, DESCDOC, TIPO) values ('TRF', 'Transferência', 'Bancário')"), p);
    }
    static int Executar(const char *sql, std::initializer_list<std::pair<const char *, QVariant>> valores = {})
    {
        db::Params p;
        for (const auto &[nome, valor] : valores)
            p.add(db::Param(QString::fromLatin1(nome))).setValue(valor);
        return ModuloDados->Empresa.execute(QString::fromUtf8(sql), p);
    }
    static QString Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QString out;
        for (d.first(); !d.eof(); d.next()) {
            for (int i = 0; i < d.fieldCount(); ++i)
                out += d.field(i).asString() + u'|';
            out += u'\n';
        }
        return out;
    }
    std::unique_ptr<TEdicaoLancamentoBancario> Editor(int modo = 2)
    {
        return std::make_unique<TEdicaoLancamentoBancario>(nullptr, modo);
    }
    static void Preencher(TEdicaoLancamentoBancario &e, const char *dc, double valor, int conta = 1, QDate data = QDate(2026, 3, 10))
    {
        db::Dataset &m = e.TabelaEdicao;
        if (m.state() == db::DatasetState::Browse)
            m.edit();
        m.fieldByName(QStringLiteral("DATALAN")).setValue(QDateTime(data, QTime(0, 0)));
        m.fieldByName(QStringLiteral("D_C")).setValue(QString::fromLatin1(dc));
        m.fieldByName(QStringLiteral("VALOR")).setValue(valor);
        m.fieldByName(QStringLiteral("CODCONTA")).setValue(conta);
        m.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Tarifa"));
    }
    static void Categoria(TEdicaoLancamentoBancario &e, const char *conta, double valor)
    {
        if (!e.qryCategorias.isActive())
            e.qryCategorias.open();
        e.qryCategorias.append();
        e.qryCategorias.fieldByName(QStringLiteral("CONTAEV")).setValue(QString::fromLatin1(conta));
        e.qryCategorias.fieldByName(QStringLiteral("VALEVE")).setValue(valor);
        e.qryCategorias.post();
    }
    static void Destino(TEdicaoLancamentoBancario &e, int conta)
    {
        e.DefinirTransferencia(true);
        if (!e.qryTransferencia.isActive())
            e.qryTransferencia.open();
        if (e.qryTransferencia.isEmpty())
            e.qryTransferencia.append();
        else
            e.qryTransferencia.edit();
        e.qryTransferencia.fieldByName(QStringLiteral("codconta")).setValue(conta);
        e.qryTransferencia.fieldByName(QStringLiteral("coddoc")).setValue(QStringLiteral("TRF"));
    }
    static QString Gravar(TEdicaoLancamentoBancario &e, int *numero = nullptr)
    {
        QString mensagem;
        int chave = 0;
        e.GravarRegistro(false, mensagem, &chave, true);
        if (numero)
            *numero = chave;
        return mensagem;
    }
    static void Carregar(TEdicaoLancamentoBancario &e, int numlan)
    {
        e.DefinirTextoDaChave(QString::number(numlan));
        e.BuscarRegistroDaChave();
        ASSERT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("NUMLAN")).asInteger(), numlan);
    }
};

TEST_F(EdicaoLancamento, UmLancamentoComCategoriasQueSeguemOValor)
{
    ASSERT_TRUE(ModuloDados);
    auto e = Editor();
    ASSERT_FALSE(e->NaoInicializado());
    Preencher(*e, "S", 100);
    Categoria(*e, "0101", 60);
    Categoria(*e, "0102", 40);
    int numlan = 0;
    ASSERT_EQ(Gravar(*e, &numlan), QString());
    ASSERT_GT(numlan, 0);
    EXPECT_EQ(Linhas(QStringLiteral("select CODCONTA, D_C, VALOR, TRANSF from DIARIO where NUMLAN = %1").arg(numlan)), "1|S|100|N|\n");

    auto outro = Editor();
    Carregar(*outro, numlan);
    outro->TabelaEdicao.edit();
    outro->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(150.0);
    ASSERT_EQ(Gravar(*outro), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select CONTAEV, VALEVE from DIAEVENT where NUMLAN = %1 order by id").arg(numlan)), "0101|90|\n0102|60|\n");
}

TEST_F(EdicaoLancamento, RecusasAoGravar)
{
    ASSERT_TRUE(ModuloDados);
    Executar("insert into DIACAN (CODCONTA, CODDOC, NUMDOC, EMITIDO) values (1, 'CHQ', '123', 'N')");
    struct Caso {
        const char *nome;
        std::function<void(TEdicaoLancamentoBancario &)> preparar;
        const char *recusa; // null: saved
    };
    const Caso casos[] = {
        {"a transfer of an inflow", [](TEdicaoLancamentoBancario &e) {
             Preencher(e, "E", 10);
             Destino(e, 2);
             e.TabelaEdicao.fieldByName(QStringLiteral("D_C")).setValue(QStringLiteral("E"));
             e.chkTransferencia->setEnabled(true);
             e.chkTransferencia->setChecked(true);
         }, "Para realizar uma transferência bancária o movimento deve ser de Saída"},
        {"a transfer into its own account", [](TEdicaoLancamentoBancario &e) {
             Preencher(e, "S", 10);
             Destino(e, 1);
         }, "Em uma transferência as contas origem e destino não pode ser iguais"},
        {"a cancelled cheque of the account", [](TEdicaoLancamentoBancario &e) {
             Preencher(e, "S", 10);
             e.TabelaEdicao.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("CHQ"));
             e.TabelaEdicao.fieldByName(QStringLiteral("NUMDOC")).setValue(QStringLiteral("123"));
         }, "O documento usado neste lançamento está registrado como cheque cancelado"},
        {"the same number in another account", [](TEdicaoLancamentoBancario &e) {
             Preencher(e, "S", 10, 2);
             e.TabelaEdicao.fieldByName(QStringLiteral("CODDOC")).setValue(QStringLiteral("CHQ"));
             e.TabelaEdicao.fieldByName(QStringLiteral("NUMDOC")).setValue(QStringLiteral("123"));
         }, nullptr},
        {"categories that miss the value", [](TEdicaoLancamentoBancario &e) {
             Preencher(e, "S", 10);
             Categoria(e, "0101", 3.33);
             Categoria(e, "0102", 6.66);
         }, "O total do valor distribuído pelas categorias não bate com o total do documento"},
        {"categories within the tolerance", [](TEdicaoLancamentoBancario &e) {
             Preencher(e, "S", 10);
             Categoria(e, "0101", 3.33);
             Categoria(e, "0102", 6.6700003);
         }, nullptr},
    };
    for (const Caso &c : casos) {
        auto e = Editor();
        c.preparar(*e);
        const QString mensagem = Gravar(*e);
        if (c.recusa)
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.recusa))) << c.nome << ": " << mensagem.toStdString();
        else
            EXPECT_EQ(mensagem, QString()) << c.nome;
    }
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DIARIO")), "2|\n") << "only the two accepted entries";
}

TEST_F(EdicaoLancamento, TransferenciaEntreContas)
{
    ASSERT_TRUE(ModuloDados);
    auto e = Editor();
    Preencher(*e, "S", 250);
    Destino(*e, 2);
    int origem = 0;
    ASSERT_EQ(Gravar(*e, &origem), QString());
    const QString destino = QStringLiteral("select CODCONTA, D_C, VALOR, HISTORICO, DATALAN, coalesce(TRANSF, 'N') from DIARIO where NUMLANORI = %1").arg(origem);
    EXPECT_EQ(Linhas(destino), "2|E|250|Tarifa|10/03/2026|N|\n") << Linhas(destino).toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("select TRANSF, D_C from DIARIO where NUMLAN = %1").arg(origem)), "S|S|\n");

    // while the destination is open it follows the origin
    auto outro = Editor();
    Carregar(*outro, origem);
    EXPECT_TRUE(outro->TransferenciaMarcada());
    outro->TabelaEdicao.edit();
    outro->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(300.0);
    ASSERT_EQ(Gravar(*outro), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select VALOR from DIARIO where NUMLANORI = %1").arg(origem)), "300|\n");

    // reconciled, its date and value stay; the history no longer passes to it
    Executar("update DIARIO set TICADO = 'S' where NUMLANORI = :N", {{"N", origem}});
    auto terceiro = Editor();
    Carregar(*terceiro, origem);
    terceiro->TabelaEdicao.edit();
    terceiro->TabelaEdicao.fieldByName(QStringLiteral("DATALAN")).setValue(QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
    EXPECT_TRUE(Gravar(*terceiro).contains(QString::fromUtf8("já está conciliada, data não pode ser alterada")));
    auto quarto = Editor();
    Carregar(*quarto, origem);
    quarto->TabelaEdicao.edit();
    quarto->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Outro"));
    ASSERT_EQ(Gravar(*quarto), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select HISTORICO from DIARIO where NUMLANORI = %1").arg(origem)), "Tarifa|\n");

    // the destination is changed only through its origin
    const int numeroDestino = Linhas(QStringLiteral("select NUMLAN from DIARIO where NUMLANORI = %1").arg(origem)).section(u'|', 0, 0).toInt();
    auto pelaPonta = Editor();
    Carregar(*pelaPonta, numeroDestino);
    pelaPonta->TabelaEdicao.edit();
    pelaPonta->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Mudado"));
    EXPECT_TRUE(Gravar(*pelaPonta).contains(QStringLiteral("lançamento de origem que possui o número: %1").arg(origem)));

    // unticked while open again, the destination goes with the save
    Executar("update DIARIO set TICADO = 'N' where NUMLANORI = :N", {{"N", origem}});
    auto quinto = Editor();
    Carregar(*quinto, origem);
    quinto->DefinirTransferencia(false);
    quinto->TabelaEdicao.edit();
    quinto->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Sem destino"));
    ASSERT_EQ(Gravar(*quinto), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DIARIO where NUMLANORI = %1").arg(origem)), "0|\n");
    EXPECT_EQ(Linhas(QStringLiteral("select TRANSF from DIARIO where NUMLAN = %1").arg(origem)), "N|\n");
}

// An installation that keeps the entry window for transfers: there any other entry is refused,
// in the maintenance window it is not.
TEST_F(EdicaoLancamento, SoTransferenciasNaEntradaDaPersonalizacao11)
{
    ASSERT_TRUE(ModuloDados);
    DefinirPersonalizacaoCliente(11, true);
    struct Caso {
        const char *nome;
        int modo;
        bool transferencia;
        bool gravado;
    };
    const Caso casos[] = {
        {"entrada, tarifa", 1, false, false},
        {"entrada, transferência", 1, true, true},
        {"manutenção, tarifa", 2, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        auto e = Editor(c.modo);
        Preencher(*e, "S", 10);
        if (c.transferencia)
            Destino(*e, 2);
        const QString mensagem = Gravar(*e);
        EXPECT_EQ(mensagem.contains(QString::fromUtf8("Nesta rotina só é permitido alterar lançamentos de transferência!")), !c.gravado)
            << mensagem.toStdString();
        if (c.gravado)
            EXPECT_EQ(mensagem, QString());
    }
    DefinirPersonalizacaoCliente(11, false);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DIARIO where NUMLANORI is null")), "2|\n") << "the transfer's origin and the fee";
}

// A transfer into a cash desk's account leaves its row in the desk; the row follows a change of
// the transfer until the desk closes it, and goes with the transfer.
TEST_F(EdicaoLancamento, TransferenciaParaOCaixa)
{
    ASSERT_TRUE(ModuloDados);
    Executar("insert into Caixa (Nome) values ('Caixa da loja')");
    const int caixa = Linhas(QStringLiteral("select max(idCaixa) from Caixa")).section(u'|', 0, 0).toInt();
    Executar("update CONTA set Caixa = :K where CODCONTA = 2", {{"K", caixa}});
    auto e = Editor();
    Preencher(*e, "S", 300);
    Destino(*e, 2);
    int origem = 0;
    ASSERT_EQ(Gravar(*e, &origem), QString());
    const int destino = Linhas(QStringLiteral("select NUMLAN from DIARIO where NUMLANORI = %1").arg(origem)).section(u'|', 0, 0).toInt();
    const QString desk = QStringLiteral("select idCaixa, Tipo, Valor, Lcto from CaixaDocs order by idCaixaDocs");
    EXPECT_EQ(Linhas(desk), QStringLiteral("%1|C|300|%2|\n").arg(caixa).arg(destino)) << "the origin is no desk";

    auto outro = Editor();
    Carregar(*outro, origem);
    outro->TabelaEdicao.edit();
    outro->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(250.0);
    ASSERT_EQ(Gravar(*outro), QString());
    EXPECT_EQ(Linhas(desk), QStringLiteral("%1|C|250|%2|\n").arg(caixa).arg(destino));

    // closed by the desk, the row holds the transfer where it is
    Executar("update CaixaDocs set Pgto = 900");
    auto fechado = Editor();
    Carregar(*fechado, origem);
    fechado->TabelaEdicao.edit();
    fechado->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(200.0);
    EXPECT_TRUE(Gravar(*fechado).contains(QString::fromUtf8("já entrou no fechamento do caixa")));
    EXPECT_EQ(Linhas(QStringLiteral("select VALOR from DIARIO where NUMLAN = %1").arg(origem)), "250|\n");

    Executar("update CaixaDocs set Pgto = null");
    auto exclusao = Editor();
    Carregar(*exclusao, origem);
    exclusao->Interativo = false;
    exclusao->btnExcluirClick(nullptr);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from CaixaDocs")), "0|\n");
}

// An operator held to some accounts is offered only those, and an entry on another is refused
// at the save whoever typed its number.
TEST_F(EdicaoLancamento, ContaForaDaRestricaoDoOperador)
{
    ASSERT_TRUE(ModuloDados);
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(ModuloDados->ObterNomeOperador());
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update OPERADOR set [Acesso livre a Contas] = 'N' where NOME = :N"), p);
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into OPCONTA (NUMERO, CODCONTA) select NUMERO, 2 from OPERADOR where NOME = :N"), p);
    auto e = Editor();
    EXPECT_EQ(e->qryContas.recordCount(), 1);
    Preencher(*e, "S", 10, 1);
    EXPECT_EQ(Gravar(*e), QString::fromUtf8("Conta corrente 1 não está liberada para o operador"));
    Preencher(*e, "S", 10, 2);
    EXPECT_EQ(Gravar(*e), QString());
}

// A user program names the mode among its parameters; only name=value texts count.
TEST_F(EdicaoLancamento, CriadoPorNomeNoModoDosParametros)
{
    ASSERT_TRUE(ModuloDados);
    struct Caso {
        QVariantList parametros;
        int modo;
    };
    const Caso casos[] = {
        {{}, 1},
        {{QString::fromUtf8("Modo=Manutenção")}, 2},
        {{QString::fromUtf8("modo=MANUTENÇÃO")}, 2},
        {{QStringLiteral("Modo=Edição")}, 1},
        {{42, QString::fromUtf8("Outro=x"), QString::fromUtf8("Modo=manutenção")}, 2},
        {{QString::fromUtf8("Modo=Edição"), QString::fromUtf8("Modo=Manutenção")}, 1},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ModoDosParametros(c.parametros, int(c.parametros.size())), c.modo) << c.parametros.size();
    std::unique_ptr<QWidget> janela(::EdicaoLancamentoBancario({QString::fromUtf8("Modo=Manutenção")}, 1));
    auto *e = qobject_cast<TEdicaoLancamentoBancario *>(janela.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Modo, 2);
    EXPECT_EQ(e->objectName(), QStringLiteral("ManutencaoLancamentoBancario"));
    EXPECT_TRUE(e->btnExcluir->isHidden());
}

// The payee's default category replaces the categories while the grid has none or is disabled.
TEST_F(EdicaoLancamento, CategoriaPadraoDoFavorecido)
{
    ASSERT_TRUE(ModuloDados);
    db::Params p;
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CONTAEV) values (501, 'Fornecedor Um', '0101')"), p);
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (502, 'Sem Categoria')"), p);
    auto e = Editor();
    Preencher(*e, "S", 80);
    e->TabelaEdicao.fieldByName(QStringLiteral("FAVORECIDO")).setValue(QStringLiteral("Fornecedor Um"));
    ASSERT_EQ(e->qryCategorias.recordCount(), 1);
    EXPECT_EQ(e->qryCategorias.fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("0101"));
    EXPECT_DOUBLE_EQ(e->qryCategorias.fieldByName(QStringLiteral("VALEVE")).asFloat(), 80);
    // rows in an enabled grid stay; a person without a category changes nothing either
    Categoria(*e, "0102", 0);
    e->TabelaEdicao.fieldByName(QStringLiteral("FAVORECIDO")).setValue(QStringLiteral("Sem Categoria"));
    e->TabelaEdicao.fieldByName(QStringLiteral("FAVORECIDO")).setValue(QStringLiteral("Fornecedor Um"));
    EXPECT_EQ(e->qryCategorias.recordCount(), 2);
    e->grdCategorias->setEnabled(false);
    e->TabelaEdicao.fieldByName(QStringLiteral("FAVORECIDO")).setValue(QStringLiteral("Fulano"));
    e->TabelaEdicao.fieldByName(QStringLiteral("FAVORECIDO")).setValue(QStringLiteral("Fornecedor Um"));
    EXPECT_EQ(e->qryCategorias.recordCount(), 1);
}

// A reconciled entry keeps what the statement shows; its history may still change.
TEST_F(EdicaoLancamento, LancamentoConciliadoGuardaDataValorMovimentoEConta)
{
    ASSERT_TRUE(ModuloDados);
    auto e = Editor();
    Preencher(*e, "S", 60);
    int numlan = 0;
    ASSERT_EQ(Gravar(*e, &numlan), QString());
    Executar("update DIARIO set TICADO = 'S' where NUMLAN = :N", {{"N", numlan}});
    struct Caso {
        const char *campo;
        QVariant valor;
        bool recusado;
    };
    const Caso casos[] = {
        {"DATALAN", QDateTime(QDate(2026, 3, 11), QTime()), true},
        {"VALOR", 61.0, true},
        {"D_C", QStringLiteral("E"), true},
        {"D_C", QStringLiteral("D"), false},   // still money out
        {"CODCONTA", 2, true},
        {"HISTORICO", QStringLiteral("Revisto"), false},
    };
    for (const Caso &c : casos) {
        auto outro = Editor();
        Carregar(*outro, numlan);
        outro->TabelaEdicao.edit();
        outro->TabelaEdicao.fieldByName(QString::fromLatin1(c.campo)).setValue(c.valor);
        const QString mensagem = Gravar(*outro);
        EXPECT_EQ(mensagem.contains(QStringLiteral("está conciliado")), c.recusado) << c.campo << ": " << mensagem.toStdString();
    }
    EXPECT_EQ(Linhas(QStringLiteral("select VALOR, CODCONTA, HISTORICO from DIARIO where NUMLAN = %1").arg(numlan)), "60|1|Revisto|\n");
}

TEST_F(EdicaoLancamento, ExclusaoDeLancamentoQuePagouParcela)
{
    ASSERT_TRUE(ModuloDados);
    auto e = Editor();
    Preencher(*e, "S", 40);
    int numlan = 0;
    ASSERT_EQ(Gravar(*e, &numlan), QString());
    Executar("insert into DOCPAG (TIPO, VALOR) values ('Comum', 40)");
    const int numint = Linhas(QStringLiteral("select max(NUMINT) from DOCPAG")).section(u'|', 0, 0).toInt();
    Executar("insert into DOCPAGVC (NUMINT, VALOR, NUMLANBCO) values (:I, 40, :N)", {{"I", numint}, {"N", numlan}});

    auto outro = Editor();
    Carregar(*outro, numlan);
    outro->Interativo = false; // no question
    EXPECT_THROW(outro->btnExcluirClick(nullptr), EAbort);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DIARIO where NUMLAN = %1").arg(numlan)), "1|\n");
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(
        QStringLiteral("Este lançamento não pode ser excluído pois está vinculado ao lançamento parcela de conta a Pagar Comum nº interno %1").arg(numint)))
        << presenter.texts().join(u'\n').toStdString();

    Executar("update DOCPAGVC set NUMLANBCO = null");
    auto livre = Editor();
    Carregar(*livre, numlan);
    livre->Interativo = false;
    livre->btnExcluirClick(nullptr);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DIARIO where NUMLAN = %1").arg(numlan)), "0|\n");
}

}

namespace {

// The journal entry the editor keeps with an entry, by the company's accounting choice.
class ContabilizacaoDoLancamento : public EdicaoLancamento {
protected:
    void SetUp() override
    {
        EdicaoLancamento::SetUp();
        if (!ModuloDados)
            return;
        Executar("update PEMPRESA set MASCPCONTA = '9.9.99'");
        Executar("update CONTA set CODCTA = '1.1.01', SCP = 1, ContaAporte = '2.4.01' where CODCONTA = 1");
        Executar("update CONTA set CODCTA = '1.1.02', SCP = 2, ContaAporte = '2.4.02' where CODCONTA = 2");
        Executar("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('0101', 'Tarifas', '3.1.01')");
        Executar("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('0102', 'Juros', '3.1.02')");
        testsupport::ContasNoPlanoDeTeste({QStringLiteral("1.1.01"), QStringLiteral("1.1.02"), QStringLiteral("2.4.01"),
                                           QStringLiteral("2.4.02"), QStringLiteral("3.1.01"), QStringLiteral("3.1.02")});
    }
    static void Escolher(const char *contabilizacao, const char *scp = "N")
    {
        Executar("update PEMPRESA set CtbIntegradaFin = :C, UsarSCPNaCtb = :S",
                 {{"C", QString::fromLatin1(contabilizacao)}, {"S", QString::fromLatin1(scp)}});
        ModuloDados->ReabrirParametrosEmpresa();
    }
    static QString Diario(int numlan)
    {
        return Linhas(QStringLiteral("select h.Tipo, h.SCP, l.A02_CODCTA, l.A02_D_C, l.A02_VALOR, l.Tipo as TipoDaLinha from LCBA2Hdr h "
                                     "inner join LCBA2 l on l.A02_NUMLCT = h.NUMLCT where h.ChaveDiario = %1 order by h.NUMLCT, l.ID")
                          .arg(numlan));
    }
};

TEST_F(ContabilizacaoDoLancamento, NaoSimEObrigatoria)
{
    ASSERT_TRUE(ModuloDados);
    struct Caso {
        const char *escolha;
        const char *linhas;
    };
    const Caso casos[] = {
        {"N", ""},
        {"S", "Bancário||1.1.01|C|100|MB: Banco|\nBancário||3.1.01|D|60|MB: Banco categoria|\nBancário||3.1.02|D|40|MB: Banco categoria|\n"},
        {"O", "Bancário||1.1.01|C|100|MB: Banco|\nBancário||3.1.01|D|60|MB: Banco categoria|\nBancário||3.1.02|D|40|MB: Banco categoria|\n"},
    };
    for (const Caso &c : casos) {
        Escolher(c.escolha);
        auto e = Editor();
        Preencher(*e, "S", 100);
        Categoria(*e, "0101", 60);
        Categoria(*e, "0102", 40);
        int numlan = 0;
        ASSERT_EQ(Gravar(*e, &numlan), QString()) << c.escolha;
        EXPECT_EQ(Diario(numlan), QString::fromUtf8(c.linhas)) << c.escolha;

        // the value changed: the lines follow it
        if (*c.escolha != 'N') {
            auto outro = Editor();
            Carregar(*outro, numlan);
            outro->TabelaEdicao.edit();
            outro->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(150.0);
            ASSERT_EQ(Gravar(*outro), QString());
            EXPECT_EQ(Linhas(QStringLiteral("select sum(A02_VALOR) from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                            "where h.ChaveDiario = %1 and l.A02_D_C = 'D'").arg(numlan)), "150|\n");
        }
    }

    // an older entry without its journal entry: left so under "S", posted under "O"
    Executar("insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, HISTORICO) values (:D, 1, 'E', 70, 'Antigo')",
             {{"D", QDateTime(QDate(2026, 2, 1), QTime())}});
    const int antigo = Linhas(QStringLiteral("select max(NUMLAN) from DIARIO")).section(u'|', 0, 0).toInt();
    Escolher("S");
    {
        auto e = Editor();
        Carregar(*e, antigo);
        e->TabelaEdicao.edit();
        e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Antigo revisto"));
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Diario(antigo), QString());
    }
    Escolher("O");
    {
        auto e = Editor();
        Carregar(*e, antigo);
        e->TabelaEdicao.edit();
        e->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Antigo contabilizado"));
        // money in without categories: a bank line alone does not balance
        EXPECT_NE(Gravar(*e), QString());
        EXPECT_EQ(Diario(antigo), QString());
        Categoria(*e, "0101", 70);
        ASSERT_EQ(Gravar(*e), QString());
        EXPECT_EQ(Diario(antigo), "Bancário||1.1.01|D|70|MB: Banco|\nBancário||3.1.01|C|70|MB: Banco categoria|\n");
    }
}

// A faulty history template met on every line of the save is told once, in one box after it.
TEST_F(ContabilizacaoDoLancamento, ErroDoModeloUmaVezAoGravar)
{
    ASSERT_TRUE(ModuloDados);
    Executar("update PARHIS set CtbHistoricoSaiMB = 'Histórico +'");
    Escolher("S");
    QStringList erros;
    bool naTransacao = false;
    presenter.responder = [&](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.icon == ui::Icon::Error) {
            erros << m.text;
            naTransacao = naTransacao || ModuloDados->Empresa.inTransaction();
        }
        return std::nullopt;
    };
    auto e = Editor();
    Preencher(*e, "S", 100);
    Categoria(*e, "0101", 60);
    Categoria(*e, "0102", 40);
    const QString mensagem = Gravar(*e);
    presenter.responder = nullptr;
    EXPECT_EQ(mensagem, QString());
    ASSERT_EQ(erros.size(), 1) << erros.join(u'\n').toStdString();
    EXPECT_TRUE(erros.front().contains(QStringLiteral("Histórico +"))) << erros.front().toStdString();
    EXPECT_FALSE(naTransacao);
}

TEST_F(ContabilizacaoDoLancamento, TransferenciaComSociedadesTemDoisCabecalhos)
{
    ASSERT_TRUE(ModuloDados);
    Escolher("S", "S");
    auto e = Editor();
    Preencher(*e, "S", 500);
    Destino(*e, 2);
    int numlan = 0;
    ASSERT_EQ(Gravar(*e, &numlan), QString());
    EXPECT_EQ(Diario(numlan), "Bancário|1|1.1.01|C|500|MB: Banco|\nBancário|1|2.4.01|D|500|MB: Aporte|\n"
                              "Transferência|2|1.1.02|D|500|MB: Banco destino|\nTransferência|2|2.4.02|C|500|MB: Aporte|\n");

    Escolher("S", "N");
    auto sem = Editor();
    Preencher(*sem, "S", 80);
    Destino(*sem, 2);
    ASSERT_EQ(Gravar(*sem, &numlan), QString());
    EXPECT_EQ(Diario(numlan), "Bancário||1.1.01|C|80|MB: Banco|\nBancário||1.1.02|D|80|MB: Banco destino|\n");
}

// Journal lines edited on the page: the save keeps the operator's lines (a line split in two, a
// new account), refuses lines that do not balance or a side that is neither debit nor credit,
// and a later change of the value rescales his lines instead of building them anew.
TEST_F(ContabilizacaoDoLancamento, LinhasEditadasNaPaginaSaoGravadas)
{
    ASSERT_TRUE(ModuloDados);
    Escolher("S");
    auto e = Editor();
    Preencher(*e, "S", 100);
    Categoria(*e, "0101", 100);
    e->pgcPaginas->setCurrentWidget(e->tbsContabilizacao);
    QTableWidget *g = e->grdLancamentos;
    ASSERT_EQ(g->rowCount(), 2);
    ASSERT_FALSE(e->LinhasEditadas());
    // the category's debit split into 70 on it and 30 on another account
    g->item(1, 5)->setText(QStringLiteral("70,00"));
    EXPECT_TRUE(e->LinhasEditadas());
    g->setCurrentCell(1, 0);
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_EQ(g->rowCount(), 3);
    g->item(2, 0)->setText(QStringLiteral("3.1.02"));
    g->item(2, 5)->setText(QStringLiteral("20,00"));
    EXPECT_TRUE(Gravar(*e).contains(QString::fromUtf8("débito"), Qt::CaseInsensitive)) << "debits 90 against credits 100";
    g->item(2, 4)->setText(QStringLiteral("X"));
    EXPECT_EQ(Gravar(*e), QString::fromUtf8("Linha 3 da contabilização: informe Débito ou Crédito"));
    g->item(2, 4)->setText(QString::fromUtf8("Débito"));
    g->item(2, 5)->setText(QStringLiteral("30,00"));
    int numlan = 0;
    ASSERT_EQ(Gravar(*e, &numlan), QString());
    EXPECT_EQ(Diario(numlan), "Bancário||1.1.01|C|100|MB: Banco|\nBancário||3.1.01|D|70|MB: Banco categoria|\nBancário||3.1.02|D|30||\n");

    // loaded again and edited, a new value rescales the operator's lines
    auto outro = Editor();
    Carregar(*outro, numlan);
    ASSERT_EQ(outro->grdLancamentos->rowCount(), 3);
    outro->grdLancamentos->item(2, 0)->setText(QStringLiteral("3.1.01"));
    outro->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(200.0);
    ASSERT_EQ(Gravar(*outro), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select l.A02_CODCTA, l.A02_D_C, l.A02_VALOR from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                    "where h.ChaveDiario = %1 order by l.ID").arg(numlan)),
              "1.1.01|C|200|\n3.1.01|D|140|\n3.1.01|D|60|\n");
}

// The account and cost-centre cells are picked from their lookups: the working plan's analytic
// accounts and the cost centres, each shown with its description; the pick leaves the code.
TEST_F(ContabilizacaoDoLancamento, ContaECentroEscolhidosNaListaDaCelula)
{
    ASSERT_TRUE(ModuloDados);
    Executar("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA) values (:P, '3.1.02', 'Juros pagos', 'A')",
             {{"P", PlanoDeTrabalho()}});
    Executar("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA) values (:P, '3.1', 'Despesas', 'S')",
             {{"P", PlanoDeTrabalho()}});
    Executar("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('01', 'Administração', 'N'), ('02', 'Antiga', 'S')");
    Escolher("S");
    Executar("update PEMPRESA set UsarCentroDeCustoNaCtb = 'S'");
    ModuloDados->ReabrirParametrosEmpresa();
    auto e = Editor();
    QTableWidget *g = e->grdLancamentos;
    Preencher(*e, "S", 100);
    Categoria(*e, "0101", 100);
    e->pgcPaginas->setCurrentWidget(e->tbsContabilizacao);
    ASSERT_EQ(g->rowCount(), 2);
    const auto escolher = [g](int coluna, const QString &linha) {
        g->setCurrentCell(1, coluna);
        g->editItem(g->item(1, coluna));
        auto *lista = g->findChild<QComboBox *>(coluna == 0 ? QStringLiteral("cbxContaDaLinha") : QStringLiteral("cbxCentroDaLinha"));
        if (!lista)
            return QStringList{QStringLiteral("(sem lista)")};
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
        lista->setCurrentIndex(lista->findText(linha));
        // what the view does on Enter in its editor
        emit g->itemDelegate()->commitData(lista);
        emit g->itemDelegate()->closeEditor(lista);
        return itens;
    };
    EXPECT_EQ(escolher(0, QStringLiteral("3.1.02 - Juros pagos")), QStringList{QStringLiteral("3.1.02 - Juros pagos")})
        << "only the analytic accounts";
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("3.1.02"));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("Juros pagos"));
    EXPECT_EQ(escolher(2, QString::fromUtf8("01 - Administração")), QStringList{QString::fromUtf8("01 - Administração")})
        << "only the active cost centres";
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("01"));
    EXPECT_EQ(g->item(1, 3)->text(), QString::fromUtf8("Administração"));
    EXPECT_TRUE(e->LinhasEditadas());
}

// The lines grid shows what a journal line holds: account and its description, cost centre and
// its description (only when the accounting names cost centres), side, value, history and the
// operator's note; the save keeps the centre and the note and a reload shows them again.
TEST_F(ContabilizacaoDoLancamento, GradeMostraEGuardaCentroDeCustoEObservacoes)
{
    ASSERT_TRUE(ModuloDados);
    Executar("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA) values (:P, '3.1.02', 'Juros pagos', 'A')",
             {{"P", PlanoDeTrabalho()}});
    Executar("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('01', 'Administração', 'N')");
    const QStringList titulos{QStringLiteral("Conta"), QString::fromUtf8("Descrição"), QStringLiteral("Centro de custo"), QString::fromUtf8("Descrição"),
                              QStringLiteral("D/C"), QStringLiteral("Valor"), QString::fromUtf8("Histórico"), QString::fromUtf8("Observações")};
    const auto cabecalhos = [](QTableWidget *g) {
        QStringList r;
        for (int i = 0; i < g->columnCount(); ++i)
            r << g->horizontalHeaderItem(i)->text();
        return r;
    };
    Escolher("S");
    Executar("update PEMPRESA set UsarCentroDeCustoNaCtb = 'N'");
    ModuloDados->ReabrirParametrosEmpresa();
    {
        auto e = Editor();
        EXPECT_EQ(cabecalhos(e->grdLancamentos), titulos);
        EXPECT_TRUE(e->grdLancamentos->isColumnHidden(2) && e->grdLancamentos->isColumnHidden(3)) << "no cost centres in the accounting";
        EXPECT_TRUE(e->grdLancamentosDestino->isColumnHidden(2));
    }
    Executar("update PEMPRESA set UsarCentroDeCustoNaCtb = 'S'");
    ModuloDados->ReabrirParametrosEmpresa();
    auto e = Editor();
    QTableWidget *g = e->grdLancamentos;
    EXPECT_EQ(cabecalhos(e->grdLancamentosDestino), titulos);
    EXPECT_FALSE(g->isColumnHidden(2) || g->isColumnHidden(3));
    Preencher(*e, "S", 100);
    Categoria(*e, "0101", 100);
    e->pgcPaginas->setCurrentWidget(e->tbsContabilizacao);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_FALSE(g->item(1, 1)->flags() & Qt::ItemIsEditable) << "a description is looked up";
    g->item(1, 0)->setText(QStringLiteral("3.1.02"));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("Juros pagos"));
    g->item(1, 2)->setText(QStringLiteral("01"));
    EXPECT_EQ(g->item(1, 3)->text(), QString::fromUtf8("Administração"));
    g->item(1, 7)->setText(QStringLiteral("NF 123"));
    int numlan = 0;
    ASSERT_EQ(Gravar(*e, &numlan), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select l.A02_CODCTA, l.CONTACC, l.A02_CODDOC, l.A02_VALOR from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                    "where h.ChaveDiario = %1 order by l.ID").arg(numlan)),
              "1.1.01|||100|\n3.1.02|01|NF 123|100|\n");

    // loaded again: the stored centre, note and descriptions; changed only in the value, all kept
    auto outro = Editor();
    Carregar(*outro, numlan);
    QTableWidget *h = outro->grdLancamentos;
    ASSERT_EQ(h->rowCount(), 2);
    EXPECT_EQ(h->item(1, 1)->text(), QStringLiteral("Juros pagos"));
    EXPECT_EQ(h->item(1, 2)->text(), QStringLiteral("01"));
    EXPECT_EQ(h->item(1, 3)->text(), QString::fromUtf8("Administração"));
    EXPECT_EQ(h->item(1, 7)->text(), QStringLiteral("NF 123"));
    h->item(1, 6)->setText(QStringLiteral("Juros de março"));
    outro->TabelaEdicao.fieldByName(QStringLiteral("VALOR")).setValue(120.0);
    ASSERT_EQ(Gravar(*outro), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select l.CONTACC, l.A02_CODDOC, l.A02_HISTOR, l.A02_VALOR from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                    "where h.ChaveDiario = %1 and l.A02_D_C = 'D'").arg(numlan)),
              QString::fromUtf8("01|NF 123|Juros de março|120|\n"));
}

// The page "Contabilização": there only when the finance is posted; the lines the save writes,
// built when the page is first looked at or asked for again, the stored ones of an entry loaded,
// and for an entry that paid an instalment the link instead of lines.
TEST_F(ContabilizacaoDoLancamento, PaginaMostraLinhasOuVinculos)
{
    ASSERT_TRUE(ModuloDados);
    Escolher("N");
    EXPECT_FALSE(Editor()->pgcPaginas->isTabVisible(1));

    Escolher("S");
    auto e = Editor();
    ASSERT_TRUE(e->pgcPaginas->isTabVisible(1));
    EXPECT_EQ(e->pgcPaginas->tabText(1), QString::fromUtf8("Contabilização"));
    Preencher(*e, "S", 100);
    Categoria(*e, "0101", 60);
    Categoria(*e, "0102", 40);
    e->pgcPaginas->setCurrentWidget(e->tbsContabilizacao);
    ASSERT_EQ(e->grdLancamentos->rowCount(), 3);
    EXPECT_EQ(e->grdLancamentos->item(0, 0)->text(), u"1.1.01");
    EXPECT_EQ(e->grdLancamentos->item(0, 4)->text(), QString::fromUtf8("Crédito"));
    EXPECT_EQ(e->grdLancamentos->item(0, 5)->text(), u"100,00");
    int numlan = 0;
    ASSERT_EQ(Gravar(*e, &numlan), QString());
    {
        auto outro = Editor();
        Carregar(*outro, numlan);
        EXPECT_EQ(outro->grdLancamentos->rowCount(), 3) << "the lines stored";
        EXPECT_TRUE(outro->lblVinculos->isHidden());
    }

    // an older entry without lines gets them when the operator asks, and keeps them at the save
    Executar("insert into DIARIO (DATALAN, CODCONTA, D_C, VALOR, HISTORICO) values (:D, 1, 'S', 70, 'Antigo')",
             {{"D", QDateTime(QDate(2026, 2, 1), QTime())}});
    const int antigo = Linhas(QStringLiteral("select max(NUMLAN) from DIARIO")).section(u'|', 0, 0).toInt();
    Executar("insert into DIAEVENT (NUMLAN, CONTAEV, VALEVE) values (:N, '0101', 70)", {{"N", antigo}});
    {
        auto velho = Editor();
        Carregar(*velho, antigo);
        EXPECT_EQ(velho->grdLancamentos->rowCount(), 0);
        velho->TabelaEdicao.edit();
        velho->RefazerLctos();
        EXPECT_EQ(velho->grdLancamentos->rowCount(), 2);
        ASSERT_EQ(Gravar(*velho), QString());
        EXPECT_EQ(Diario(antigo), "Bancário||1.1.01|C|70|MB: Banco|\nBancário||3.1.01|D|70|MB: Banco categoria|\n");
    }

    // an entry that paid an instalment: the settlement posts it, the page names the link
    Executar("insert into DOCPAG (TIPO, VALOR) values ('Comum', 40)");
    const int numint = Linhas(QStringLiteral("select max(NUMINT) from DOCPAG")).section(u'|', 0, 0).toInt();
    Executar("insert into DOCPAGVC (NUMINT, VALOR, NUMLANBCO) values (:I, 40, :N)", {{"I", numint}, {"N", numlan}});
    auto vinculado = Editor();
    Carregar(*vinculado, numlan);
    EXPECT_FALSE(vinculado->lblVinculos->isHidden());
    EXPECT_EQ(vinculado->lblVinculos->text(), QString::fromUtf8("A contabilização deve ser feita pelos documentos quitados por este lançamento. "
                                                                "Vínculos encontrados: Tabela: Vencimentos a pagar Id: %1").arg(numint));
    EXPECT_TRUE(vinculado->grdLancamentos->isHidden());
    EXPECT_TRUE(vinculado->lnkRecalcular->isHidden());
}

}
