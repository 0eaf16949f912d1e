// Masks of hierarchical codes: the pure functions, and the checks of TMascara on real tables.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "ModuloConectado.h"

#include <gtest/gtest.h>

namespace {

// Runs f and turns an EErro into its message, so a table of cases can hold "" for success. An
// EErro with an empty message would look like success, and an exception of another type passes
// through and fails the test.
QString Erro(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

// A chart of accounts of fixed answers, installed while it lives: the working plan and its
// mask, and for any date the next plan and its own mask.
class PlanoFixo final : public TPlanoDeContasEmVigor {
public:
    // Installs the object as the chart in force and keeps what DefinirPlanoDeContas returns, which
    // the destructor puts back. Two of these must therefore be destroyed in the reverse order of
    // their creation, as nested scopes do.
    PlanoFixo(int numero, QString mascara, QString mascaraNaData = {})
        : numero_(numero), mascara_(std::move(mascara)), mascaraNaData_(std::move(mascaraNaData)),
          anterior_(DefinirPlanoDeContas(this))
    {
    }
    ~PlanoFixo() override { DefinirPlanoDeContas(anterior_); }

    int NumeroDoPlanoDeTrabalho() override { return numero_; }
    QString MascaraDoPlanoDeTrabalho() override { return mascara_; }
    // One more than the working plan, so the answer itself tells which of the two plans a caller
    // used: with 5 installed, a query at a date reads plan 6.
    int NumeroDoPlanoNaData(const QDate &data) override
    {
        datas << data;
        return numero_ + 1;
    }
    QString MascaraDoPlanoNaData(const QDate &data) override
    {
        datas << data;
        return mascaraNaData_;
    }
    db::Field *CampoDaMascaraDoPlanoDeTrabalho() override { return campo; }

    // Dates received by both methods that take one, in call order; the calls for the working plan
    // leave no entry.
    QList<QDate> datas;
    // Not owned: the dataset of the field must outlive its use here. Null means that the working
    // plan offers no mask field.
    db::Field *campo = nullptr;

private:
    int numero_;
    QString mascara_, mascaraNaData_;
    // Declared last because members are initialised in declaration order: the call that installs
    // this object runs when the number and the masks are already set.
    TPlanoDeContasEmVigor *anterior_;
};

// Common ending of the invalid mask messages. They are compared whole, so a change of wording in
// the library has to be repeated here.
const QString kAjuda = QStringLiteral(
    "Para defini-la ir em Banco de Dados/Opções na guia Empresa, a máscara deve conter de 1 a n níveis separados por "
    "pontos e para cada nível definir o número de caracteres com um X. Exemplo: X.X.XX.XXX é uma máscara válida");

// The count runs up to the last filled level: "X..X" gives 3 although its middle level is empty,
// and "1.2. . " gives 2. Trailing blank levels also leave the list, except when no level is
// filled: ". ." keeps its three blank levels and counts 0.
TEST(Mascaras, NiveisDeMascarasECodigos)
{
    const struct {
        const char *texto;
        QStringList niveis;
        int preenchidos;
    } casos[] = {
        {"X.X.XX.XXX", {"X", "X", "XX", "XXX"}, 4},
        {"X.X.", {"X", "X"}, 2},
        {"  X.XX  ", {"X", "XX"}, 2},
        {"", {}, 0},
        {"X..X", {"X", "", "X"}, 3},
        {"1.2. . ", {"1", "2"}, 2},
        {". .", {"", " ", ""}, 0},
        {"1203004", {"1203004"}, 1},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(ObterNiveis(QString::fromUtf8(c.texto)), c.niveis) << c.texto;
        EXPECT_EQ(ContarNiveisPreenchidos(ObterNiveis(QString::fromUtf8(c.texto))), c.preenchidos) << c.texto;
    }
    // Passed as a list because ObterNiveis would already have cut the trailing blanks; the count
    // has to ignore them by itself.
    EXPECT_EQ(ContarNiveisPreenchidos({"1", " ", "  "}), 1);
}

// The next code advances the last level and keeps its width: 03 becomes 04 and 09 becomes 10. A
// level that has run out is filled with asterisks, so 1.2.99 gives 1.2.** and never a wider code.
// The first child takes its width from the next level of the mask: below 1.2.03 comes XXX, hence
// 001. At the deepest level there is no child and the answer is empty, while an empty code has the
// first root as its child.
TEST(Mascaras, CodigosVizinhos)
{
    const QString mascara = QStringLiteral("X.X.XX.XXX");
    const struct {
        const char *codigo;
        const char *superior, *superiorSemPonto, *proximo, *proximoSemPonto, *primeiroFilho;
    } casos[] = {
        {"1.2.03", "1.2", "12", "1.2.04", "1204", "1.2.03.001"},
        {"1.2.99", "1.2", "12", "1.2.**", "12**", "1.2.99.001"},
        {"1.2.09.", "1.2", "12", "1.2.10", "1210", "1.2.09.001"},
        {"9", "", "", "*", "*", "9.1"},
        {"1.2.03.004", "1.2.03", "1203", "1.2.03.005", "1203005", ""},
        {"", "", "", "", "", "1"},
    };
    for (const auto &c : casos) {
        const QString codigo = QString::fromUtf8(c.codigo);
        EXPECT_EQ(CodigoDoNivelSuperior(codigo, true), QString::fromUtf8(c.superior)) << c.codigo;
        EXPECT_EQ(CodigoDoNivelSuperior(codigo, false), QString::fromUtf8(c.superiorSemPonto)) << c.codigo;
        EXPECT_EQ(ProximoCodigo(codigo, true), QString::fromUtf8(c.proximo)) << c.codigo;
        EXPECT_EQ(ProximoCodigo(codigo, false), QString::fromUtf8(c.proximoSemPonto)) << c.codigo;
        EXPECT_EQ(PrimeiroCodigoFilho(codigo, mascara, true), QString::fromUtf8(c.primeiroFilho)) << c.codigo;
    }
    // The flag chooses between the form with points, shown to the user, and the form without them,
    // which the tables hold.
    EXPECT_EQ(JuntarNiveis({"1", "2", "03"}, true), QStringLiteral("1.2.03"));
    EXPECT_EQ(JuntarNiveis({"1", "2", "03"}, false), QStringLiteral("1203"));
    // A last level that is not a number raises, unlike one that has run out, which gives
    // asterisks.
    EXPECT_THROW(ProximoCodigo(QStringLiteral("1.2.ab"), true), EErro);
}

TEST(Mascaras, MascarasInvalidasSaoRecusadasComOAssuntoDoTipo)
{
    // The point at the end is accepted because ObterNiveis drops the blank level after it; an
    // empty level at the start or in the middle is refused below.
    EXPECT_EQ(Erro([] { ValidarMascara(ObterNiveis(QStringLiteral("X.X.XX.")), 1); }), QString());
    // The type only chooses the subject of the message. A type outside the known ones, such as 7,
    // gets the text of type 0.
    const struct {
        const char *mascara;
        int tipo;
        const char *assunto;
    } casos[] = {
        {"", 0, "Máscara do Plano de Contas não está definida ou está definida incorretamente. "},
        {"X..X", 1, "Máscara das Categorias está definida incorretamente. "},
        {".X", 2, "Máscara dos Centros de Custo está definida incorretamente. "},
        {"   ", 3, "Máscara dos Grupos de Produtos está definida incorretamente. "},
        {"X...X", 4, "Máscara dos regiões está definida incorretamente. "},
        {"", 7, "Máscara do Plano de Contas não está definida ou está definida incorretamente. "},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Erro([&] { ValidarMascara(ObterNiveis(QString::fromUtf8(c.mascara)), c.tipo); }),
                  QString::fromUtf8(c.assunto) + kAjuda)
            << c.mascara;
    }
}

// The two differ when the code ends before the mask. FormatarCodigo goes on through the remaining
// levels and leaves their points: 12 becomes "1.2..", while DividirCodigo stops at "1.2". Blanks
// at the end are characters like others to FormatarCodigo and fill the XXX level in "1.2.03.   ".
// Both drop what exceeds the mask: the eighth digit of 12030045 is lost.
TEST(Mascaras, FormatarCodigoCortaTodosOsNiveisEDividirCodigoParaNoFim)
{
    // Has to live through the loop: FormatarCodigo receives no mask and, with a null date, takes
    // that of the installed working plan. DividirCodigo gets the same mask as an argument.
    PlanoFixo plano(1, QStringLiteral("X.X.XX.XXX"));
    const QStringList mascara = ObterNiveis(QStringLiteral("X.X.XX.XXX"));
    const struct {
        const char *codigo, *formatado, *dividido;
    } casos[] = {
        {"1203004", "1.2.03.004", "1.2.03.004"},
        {"1203", "1.2.03.", "1.2.03"},
        {"12", "1.2..", "1.2"},
        {"1203   ", "1.2.03.   ", "1.2.03"},
        {"   ", "", ""},
        {"12030045", "1.2.03.004", "1.2.03.004"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormatarCodigo(QString::fromUtf8(c.codigo), QDate()), QString::fromUtf8(c.formatado)) << c.codigo;
        EXPECT_EQ(DividirCodigo(mascara, QString::fromUtf8(c.codigo)), QString::fromUtf8(c.dividido)) << c.codigo;
    }
}

// Gives each type of code its table and mask: 1 is EVENTO, 2 is LCBA9, 3 is TIPREF and 4 is
// REGIAO. The codes are stored without points, so 1.02.001 is the row 102001.
class MascarasNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The override replaces the set-up of the base class, so that one has to be called
        // explicitly, before the tables are filled.
        ModuloConectado::SetUp();
        // 1 and 102 have rows below them, 101 and 2 have none, and there is no 3 and no 103. The
        // tests that follow depend on these gaps and on the total of five rows.
        Criar(QStringLiteral("INSERT INTO EVENTO (CONTAEV) VALUES ('1'), ('101'), ('102'), ('102001'), ('2')"));
        Criar(QStringLiteral("INSERT INTO LCBA9 (CONTACC) VALUES ('1'), ('11')"));
        Criar(QStringLiteral("INSERT INTO TIPREF (TIPREF) VALUES ('01'), ('0101')"));
        Criar(QStringLiteral("INSERT INTO REGIAO (CODREGIAO) VALUES ('1'), ('101')"));
        DefinirMascaras(QStringLiteral("X.XX.XXX"), QStringLiteral("X.X"), QStringLiteral("XX.XX"), QStringLiteral("X.XX"));
    }
    // Writes the four masks together, so a test that wants to spoil one must pass the others
    // again. The tests call it before they create their TMascara.
    static void DefinirMascaras(const QString &evento, const QString &ccusto, const QString &grupo, const QString &regiao)
    {
        db::Params p;
        p.add(db::Param(QStringLiteral("E"))).setValue(evento);
        p.add(db::Param(QStringLiteral("C"))).setValue(ccusto);
        p.add(db::Param(QStringLiteral("G"))).setValue(grupo);
        p.add(db::Param(QStringLiteral("R"))).setValue(regiao);
        ModuloDados->EmpresaAdm.execute(
            QStringLiteral("update PEMPRESA set MascEvento=:E, MascCCusto=:C, MascGrupo=:G, MascRegiao=:R"), p);
    }
};

TEST_F(MascarasNoBanco, ValidarCodigoConfereNiveisEPai)
{
    TMascara mascara;
    const struct {
        int tipo;
        const char *codigo, *erro;
    } casos[] = {
        {1, "1", ""},
        {1, "3", ""},
        {1, "1.01", ""},
        {1, " 1.02.001 ", ""},
        {1, "1.03.001", "Conta de nível anterior não existe"},
        {1, "2.01", ""},
        {1, "3.01", "Conta de nível anterior não existe"},
        {1, "1.1", "Nível 2 não foi preenchido corretamente"},
        {1, "1.01.001.1", "Nível 4 não foi preenchido corretamente"},
        {1, "101", "Nível 1 não foi preenchido corretamente"},
        {1, "  ", "A conta não foi preenchida"},
        {2, "1.1", ""},
        {2, "2.1", "Conta de nível anterior não existe"},
        {3, "01.02", ""},
        {3, "02.01", "Grupo de nível anterior não existe"},
        {4, "1.01", ""},
        {4, "2.01", "Região de nível anterior não existe"},
        // a parent with an apostrophe is a value, not a piece of the statement
        {1, "'.01", "Conta de nível anterior não existe"},
        {9, "qualquer coisa", ""},
    };
    for (const auto &c : casos) {
        // One TMascara serves all the types, so a mask left from the previous one would show:
        // under X.XX.XXX the code 1.1 of type 2 would fail at level 2.
        EXPECT_EQ(Erro([&] { mascara.ValidarCodigo(QString::fromUtf8(c.codigo), c.tipo); }), QString::fromUtf8(c.erro))
            << c.tipo << " " << c.codigo;
    }
}

TEST_F(MascarasNoBanco, MascaraMalDefinidaEhRelatadaAntesDoCodigo)
{
    DefinirMascaras(QStringLiteral("X.XX.XXX"), QStringLiteral("X..X"), QString(), QStringLiteral("X.XX"));
    TMascara mascara;
    // The row 11 and its parent exist in LCBA9, so the code is not at fault; the mask is judged
    // first.
    EXPECT_EQ(Erro([&] { mascara.ValidarCodigo(QStringLiteral("1.1"), 2); }),
              QStringLiteral("Máscara dos Centros de Custo está definida incorretamente. ") + kAjuda);
    EXPECT_EQ(Erro([&] { mascara.CarregarMascara(3); }),
              QStringLiteral("Máscara dos Grupos de Produtos está definida incorretamente. ") + kAjuda);
    // The same object, after two refusals, still loads the mask of a type that is well defined.
    EXPECT_EQ(Erro([&] { mascara.CarregarMascara(1); }), QString());
}

// A code is refused when a longer one starts with it: 1 because of 101, 102 because of 102001. The
// message speaks of accounts for the four types, unlike those of ValidarCodigo. Codes with quotes
// are plain values that match no row.
TEST_F(MascarasNoBanco, ExclusaoSoDeCodigosSemFilhos)
{
    TMascara mascara;
    const struct {
        int tipo;
        const char *codigo;
        bool recusado;
    } casos[] = {
        {1, "1", true}, {1, "101", false}, {1, "102", true}, {1, "102001", false}, {1, " 2 ", false},
        {2, "1", true}, {2, "11", false}, {3, "01", true}, {3, "0101", false}, {4, "1", true}, {4, "101", false},
        {1, "1'", false}, {1, "' or 1=1 --", false}, {1, "'; delete from EVENTO; --", false},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QString::fromUtf8(c.codigo), c.tipo); }),
                  c.recusado ? QStringLiteral("Conta não pode ser excluída porque é raiz de outras contas") : QString())
            << c.tipo << " " << c.codigo;
    }
    // The last case carries a delete statement as its code; the five rows of the set-up must still
    // be there.
    db::Dataset contagem(QStringLiteral("qryContagem"));
    contagem.setConnection(&ModuloDados->Empresa);
    contagem.setSql(QStringLiteral("select count(*) from EVENTO"));
    contagem.open();
    EXPECT_EQ(contagem.field(0).asInteger(), 5);
}

// The chart of accounts comes only from the installed service; without one there is no working
// plan, its mask is the company's and a plan at a date cannot be asked.
TEST_F(MascarasNoBanco, PlanoDeContasVemDoServicoInstalado)
{
    // The chart of this test replaces the company's empty one.
    Criar(QStringLiteral("DROP TABLE IF EXISTS LCBA1"));
    Criar(QStringLiteral("DROP TABLE IF EXISTS LCBA1Hdr"));
    Criar(QStringLiteral("CREATE TABLE LCBA1 (NUMPLC INTEGER NOT NULL, A01_CODCTA VARCHAR(30) COLLATE PTBR_CI_AI NOT NULL, "
                         "A01_TIPCTA CHAR(1), A01_DESCTA VARCHAR(50), A01_NATCTA CHAR(1))"));
    // Account 1 has a child in plan 5 and none in plan 6, so the same deletion is refused or
    // accepted according to the plan number used.
    Criar(QStringLiteral("INSERT INTO LCBA1 (NUMPLC, A01_CODCTA) VALUES (5, '1'), (5, '101'), (6, '1')"));
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set MASCPCONTA='X.XX'"));
    // The mask was changed directly in the table, so the company parameters are read again before
    // FormatarCodigo depends on them.
    ModuloDados->ReabrirParametrosEmpresa();
    const QDate data(2020, 5, 1);
    const QString semServico = QStringLiteral("O serviço do plano de contas não foi registrado");
    const QString raiz = QStringLiteral("Conta não pode ser excluída porque é raiz de outras contas");

    db::Dataset campos(QStringLiteral("qryCampos"));
    campos.setConnection(&ModuloDados->Empresa);
    // The aliases matter: AplicarMascaraCampo goes by the name of the field, and the value of
    // Plano serves as the mask of the working plan.
    campos.setSql(QStringLiteral("select 'x' as MascPConta, 'x' as MascEvento, 'X.XX.XXX' as Plano"));
    campos.open();
    db::Field &conta = campos.fieldByName(QStringLiteral("MascPConta"));
    db::Field &evento = campos.fieldByName(QStringLiteral("MascEvento"));

    TMascara mascara;
    // ASSERT stops here, because a service left installed would make the results without a service
    // meaningless.
    ASSERT_EQ(PlanoDeContas(), nullptr);
    EXPECT_EQ(FormatarCodigo(QStringLiteral("101"), QDate()), QStringLiteral("1.01"));
    EXPECT_EQ(Erro([&] { FormatarCodigo(QStringLiteral("101"), data); }), semServico);
    // Without a service the plan number is 0, which has no rows in LCBA1, so nothing is found
    // below account 1.
    EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QStringLiteral("1"), 0); }), QString());  // plan 0
    EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QStringLiteral("1"), 0, data); }), semServico);
    ModuloDados->AplicarMascaraCampo(conta, nullptr);
    EXPECT_EQ(conta.editMask(), QString());

    {
        // The two masks cut 101 differently, which shows the one in use: X.X gives 1.0 and loses
        // the last digit, XX.X gives 10.1. The block ends the installation before the last check.
        PlanoFixo plano(5, QStringLiteral("X.X"), QStringLiteral("XX.X"));
        plano.campo = &campos.fieldByName(QStringLiteral("Plano"));
        EXPECT_EQ(FormatarCodigo(QStringLiteral("101"), QDate()), QStringLiteral("1.0"));
        EXPECT_EQ(FormatarCodigo(QStringLiteral("101"), data), QStringLiteral("10.1"));
        EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QStringLiteral("1"), 0); }), raiz);         // plan 5
        EXPECT_EQ(Erro([&] { mascara.VerificarExclusaoCodigo(QStringLiteral("1"), 0, data); }), QString());  // plan 6
        // One entry comes from FormatarCodigo, which asked for the mask, and one from
        // VerificarExclusaoCodigo, which asked for the number. The calls without a date added
        // none.
        EXPECT_EQ(plano.datas, (QList<QDate>{data, data}));
        // The working plan's own mask field masks the fields named after it, and only those.
        ModuloDados->AplicarMascaraCampo(conta, nullptr);
        ModuloDados->AplicarMascaraCampo(evento, nullptr);
        EXPECT_EQ(conta.editMask(), QStringLiteral("a.aa.aaa;0;_"));
        EXPECT_EQ(evento.editMask(), QString());
        // Applying again without a mask field has to clear the mask given before, not leave it in
        // place.
        plano.campo = nullptr;
        ModuloDados->AplicarMascaraCampo(conta, nullptr);
        EXPECT_EQ(conta.editMask(), QString());
    }
    EXPECT_EQ(PlanoDeContas(), nullptr);
}

// How an editor numbers a new child: the last code below the parent, advanced, or the first
// child when there is none; the result passes the checks.
TEST_F(MascarasNoBanco, ProximoCodigoDeUmNivelNumaTabela)
{
    TMascara mascara;
    const QStringList niveis = ObterNiveis(QStringLiteral("X.XX.XXX"));
    // Needs a parent above the deepest level, because the number of its levels is the index of the
    // child's level in niveis. For 1.02 the index is 2, XXX, so the length sought is 3 + 3 = 6 and
    // the last code found is 102001.
    auto proximoFilho = [&](const QString &pai) {
        const QString paiGravado = JuntarNiveis(ObterNiveis(pai), false);
        db::Dataset d(QStringLiteral("qryUltimo"));
        d.setConnection(&ModuloDados->Empresa);
        // The length keeps deeper descendants out: below 1, the greatest text would be 102001,
        // while the last direct child is 102.
        d.setSql(QStringLiteral("select max(CONTAEV) from EVENTO where CONTAEV like :PAI + '%' and len(CONTAEV) = :TAMANHO"));
        const int tamanho = int(paiGravado.size() + niveis[ObterNiveis(pai).size()].size());
        d.paramByName(QStringLiteral("PAI")).setValue(paiGravado);
        d.paramByName(QStringLiteral("TAMANHO")).setValue(tamanho);
        d.open();
        // max over no rows still returns one row, with a null that reads as empty text: the parent
        // has no children yet.
        const QString ultimo = d.field(0).asString();
        // The stored code has no points and would count as a single level, so it is divided by the
        // mask before its last level is advanced.
        return ultimo.isEmpty() ? PrimeiroCodigoFilho(pai, QStringLiteral("X.XX.XXX"), true)
                                : ProximoCodigo(DividirCodigo(niveis, ultimo), true);
    };
    const struct {
        const char *pai, *proximo;
    } casos[] = {{"1", "1.03"}, {"1.02", "1.02.002"}, {"1.01", "1.01.001"}, {"2", "2.01"}};
    for (const auto &c : casos) {
        const QString proximo = proximoFilho(QString::fromUtf8(c.pai));
        EXPECT_EQ(proximo, QString::fromUtf8(c.proximo)) << c.pai;
        EXPECT_EQ(Erro([&] { mascara.ValidarCodigo(proximo, 1); }), QString()) << c.pai;
    }
}

}
