// The finance, accounting and fixed-asset pages of the options window on a real connected
// administrator: every control bound to a column its table has, the enabling rules, values
// reaching their tables, the rights of the role kept out of authorisations, and the editors
// that are not there yet.
#include "support/JanelaConectada.h"
#include "Cb/Contabilizacao.h"
#include "Cb/LancamentosIrregulares.h"
#include "platform/ui/Modal.h"

#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/HistoricoFinanceiro.h"
#include "mainwindow/servicos/OpcoesPaginasDoSistema.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/db/Error.h"
#include "platform/ui/FieldLink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QToolButton>
#include <memory>
#include <vector>

namespace {

// The options window is built directly on the connected main window, without the menu and without
// a modal loop, so a test can hold it, reach controls by their object names and call Aplicar
// itself.
class OpcoesSistema : public JanelaConectada {
protected:
    static constexpr const char *kTabelas[] = {"PEMPRESA", "PARFN"};

    // Connected as the administrator, with one row in each parameter table.
    void conectar()
    {
        // The tests prepare their values with update statements, which change nothing in an empty
        // table. A row of column defaults is therefore added where there is none, and existing
        // rows are left as they are.
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        for (const char *t : kTabelas)
            if (valor(QStringLiteral("select count(*) from ") + QLatin1String(t)).toInt() == 0)
                executar(QStringLiteral("insert into %1 default values").arg(QLatin1String(t)));
    }
    std::unique_ptr<TOpcoesSF> janelaDeOpcoes()
    {
        // The unique_ptr owns the window, so the window is told not to free itself on closing;
        // otherwise it would be destroyed twice.
        auto j = std::make_unique<TOpcoesSF>(janela.get());
        j->DefinirLiberarAoFechar(false);
        return j;
    }
    // Searches by object name at any depth and returns null when there is no such widget, which is
    // why callers check the result before relying on it.
    static QWidget *controle(const TOpcoesSF &j, const QString &nome) { return j.findChild<QWidget *>(nome); }
    static QString nomeDoControle(const TCampoDeOpcao &c) { return NomeDoControleDaOpcao(c); }
    // Chooses an entry by its code. The code is known only for the current entry, so the entries
    // are made current one after another until CodigoAtual matches. With no match the last entry
    // stays selected and the test fails.
    static void escolher(TOpcoesSF &j, const QString &lista, const QString &codigo)
    {
        auto *c = qobject_cast<TDBListaDeValores *>(controle(j, lista));
        ASSERT_NE(c, nullptr) << lista.toStdString();
        for (int i = 0; i < c->count(); ++i) {
            c->setCurrentIndex(i);
            if (c->CodigoAtual() == codigo) {
                // setCurrentIndex does not emit activated, so it is emitted here to make the
                // choice count as the operator's.
                emit c->activated(i);
                return;
            }
        }
        FAIL() << "no code " << codigo.toStdString() << " in " << lista.toStdString();
    }
    // The typed keys replace the selected text. An empty text would send no key and leave the old
    // content, so this helper is for non-empty values.
    static void digitar(QLineEdit *edicao, const QString &texto)
    {
        edicao->setFocus();
        edicao->selectAll();
        QTest::keyClicks(edicao, texto);
    }
};

// Each option of the four lists: its column in its table, its control on its page, bound to
// that column of that table's source (a lookup over a table the database lacks is disabled
// with its reason instead).
TEST_F(OpcoesSistema, CadaControleEstaLigadoAUmaColunaDaSuaTabela)
{
    conectar();
    auto j = janelaDeOpcoes();
    // Pairs each page's object name with the options expected on it, so an option placed on the
    // wrong page is caught as well as one that is missing.
    struct Lista {
        const char *pagina;
        std::span<const TOpcaoDeTabela> opcoes;
    } listas[] = {{"tbsSistema", OpcoesDoFinanceiro()},
                  {"tbsContabilidade", OpcoesDaContabilidade()},
                  {"tbsAtivo", OpcoesDoAtivo()}};
    int vistas = 0;
    for (const Lista &l : listas) {
        QWidget *pagina = controle(*j, QString::fromLatin1(l.pagina));
        ASSERT_NE(pagina, nullptr) << l.pagina;
        for (const TOpcaoDeTabela &o : l.opcoes) {
            const QString coluna = QString::fromUtf8(o.Campo.Coluna);
            SCOPED_TRACE(coluna.toStdString());
            // The table named by the option decides both the dataset that must have the column and
            // the data source its control must use. Anything other than PARFN is taken as
            // PEMPRESA.
            const bool parfn = QString::fromLatin1(o.Tabela) == u"PARFN";
            db::Dataset &tabela = parfn ? j->tblParFN : j->tblPEmpresa;
            db::DataSource *fonte = parfn ? &j->dtsParFN : &j->dtsPEmpresa;
            ASSERT_TRUE(tabela.isActive());
            EXPECT_NE(tabela.findField(coluna), nullptr) << "missing column of " << o.Tabela;
            QWidget *w = controle(*j, nomeDoControle(o.Campo));
            ASSERT_NE(w, nullptr);
            // isAncestorOf accepts a control nested in group boxes inside the page, not only a
            // direct child.
            EXPECT_TRUE(pagina->isAncestorOf(w));
            QString campo;
            db::DataSource *ligada = nullptr;
            // The kinds of control expose their binding differently: check boxes and value lists
            // through Link(), the others through DataField and DataSource. Each branch reduces it
            // to the same field name and source, which are compared once below.
            if (auto *m = qobject_cast<TDBCaixaMarcacao *>(w)) {
                campo = m->Link()->fieldName();
                ligada = m->Link()->dataSource();
            } else if (auto *v = qobject_cast<TDBListaDeValores *>(w)) {
                campo = v->Link()->fieldName();
                ligada = v->Link()->dataSource();
            } else if (auto *e = qobject_cast<TDBEdicao *>(w)) {
                campo = e->DataField();
                ligada = e->DataSource();
            } else if (auto *d = qobject_cast<TDBDataHora *>(w)) {
                campo = d->DataField();
                ligada = d->DataSource();
            } else if (auto *p = qobject_cast<TDBEdicaoPesquisa *>(w)) {
                // A lookup marked as unavailable has no binding to compare. It must be disabled
                // and give its reason in the tooltip, and it is counted here because continue
                // skips the count at the end of the loop.
                if (p->property(kOpcaoIndisponivel).toBool()) {
                    EXPECT_FALSE(p->isEnabled());
                    EXPECT_TRUE(p->toolTip().startsWith(QStringLiteral("Indisponível"))) << p->toolTip().toStdString();
                    ++vistas;
                    continue;
                }
                campo = p->DataField();
                ligada = p->DataSource();
            } else {
                // For a control of another kind the field name stays empty and the source null, so
                // the comparisons after this fail as well.
                ADD_FAILURE() << "unexpected control " << w->metaObject()->className();
            }
            EXPECT_EQ(campo, coluna);
            EXPECT_EQ(ligada, fonte);
            ++vistas;
        }
    }
    // Every option has to be counted once, either as bound or as unavailable, so a way through the
    // loop that forgets one shows up here.
    EXPECT_EQ(vistas, int(OpcoesDoFinanceiro().size() + OpcoesDaContabilidade().size()
                          + OpcoesDoAtivo().size()));
    QStringList paginas;
    for (int i = 0; i < j->pgcOpcoes->count(); ++i)
        paginas << j->pgcOpcoes->tabText(i);
    // indexOf gives -1 for a missing page, so these two comparisons also fail when "Contabilidade"
    // or "Ativo" is not there at all.
    EXPECT_GT(paginas.indexOf(QStringLiteral("Contabilidade")), paginas.indexOf(QStringLiteral("Financeiro")));
    EXPECT_GT(paginas.indexOf(QStringLiteral("Ativo")), paginas.indexOf(QStringLiteral("Contabilidade")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("Sistema")));
}

// The enabling rules: the state of the controls a click reads, before and after it.
TEST_F(OpcoesSistema, RegrasDeHabilitacaoAntesEDepoisDoClique)
{
    // A control's state: enabled, and when given ticked (1/0) and shown (1/0).
    struct Estado {
        const char *nome;
        bool habilitado;
        // The default of -1 means that this aspect is not compared, so a case names only what its
        // rule affects.
        int marcado = -1;
        int visivel = -1;
    };
    struct Caso {
        const char *nome;
        std::vector<const char *> antes;  // statements run before the window opens
        const char *clique;               // a box clicked, or a list given a code
        // With a code, clique names a value list and the code is chosen in it. With null, clique
        // names a button to click. With clique null too, only the opening state is compared.
        const char *codigo;
        // inicio is compared with the window as it opens and fim after the click, which shows that
        // a rule holds both for stored values and for a change on screen.
        std::vector<Estado> inicio, fim;
    };
    // The statements of earlier cases stay in the database, while what is clicked is never
    // applied, so each case sets the columns its rule reads. The chart header inserted by the last
    // case stays too, and a case added after it would find the date of the opening balances
    // locked. Some boxes are inverted: PermitirLctoContabil stored as 'S' opens unticked, and
    // ticking it locks the entries and their dates.
    const Caso casos[] = {
        {"payment authorisation ticked enables the role and the authoriser of withholdings",
         {"update PEMPRESA set UsarAutorizacaoPgto = 'N'"},
         "UsarAutorizacaoPgto",
         nullptr,
         {{"edtRoleSemPermissaoAutorizar", false}, {"lblRoleSemPermissaoAutorizar", false}, {"cbxAutorizadorDespesas", false}},
         {{"edtRoleSemPermissaoAutorizar", true}, {"lblRoleSemPermissaoAutorizar", true}, {"cbxAutorizadorDespesas", true}}},
        {"payment authorisation unticked disables the role",
         {"update PEMPRESA set UsarAutorizacaoPgto = 'S'"},
         "UsarAutorizacaoPgto",
         nullptr,
         {{"edtRoleSemPermissaoAutorizar", true}, {"cbxAutorizadorDespesas", true}},
         {{"edtRoleSemPermissaoAutorizar", false}, {"cbxAutorizadorDespesas", false}}},
        {"cost centre by category unticked unticks and disables the compulsory apportionment",
         {"update PARFN set UsarCCVincCat = 'S', RateioObrigatorio = 'S'"},
         "UsarCCVincCat",
         nullptr,
         {{"RateioObrigatorio", true, 1}},
         {{"RateioObrigatorio", false, 0}}},
        {"cost centre by category ticked enables it again",
         {"update PARFN set UsarCCVincCat = 'N', RateioObrigatorio = 'N'"},
         "UsarCCVincCat",
         nullptr,
         {{"RateioObrigatorio", false, 0}},
         {{"RateioObrigatorio", true, 0}}},
        {"images on disk unticked hides the folders and unticks the compulsory link",
         {"update PEMPRESA set ArmazenarImagensEmDisco = 'S', ObrigaInformarVinculoComImagem = 'S'"},
         "ArmazenarImagensEmDisco",
         nullptr,
         {{"grpPastasDasImagens", true, -1, 1}, {"ObrigaInformarVinculoComImagem", true, 1}},
         {{"grpPastasDasImagens", true, -1, 0}, {"ObrigaInformarVinculoComImagem", true, 0}}},
        {"accrual date \"Livre\" disables the limit day",
         {"update PARFN set \"UsarDataDeCompetência\" = 'S', \"ContabilizarPorCompetência\" = 'N'"},
         "cbxUsarDataDeCompetência",
         "L",
         {{"edtDiaLimiteDaCompetência", true}, {"ContabilizarPorCompetência", true}, {"cbxDataContabilProvEntrada", true}},
         {{"edtDiaLimiteDaCompetência", false}, {"ContabilizarPorCompetência", true}, {"cbxDataContabilProvEntrada", true}}},
        {"accrual date \"Não\" disables posting by accrual, which frees the provision's base date",
         {"update PARFN set \"UsarDataDeCompetência\" = 'S', \"ContabilizarPorCompetência\" = 'S'"},
         "cbxUsarDataDeCompetência",
         "N",
         {{"ContabilizarPorCompetência", true, 1}, {"cbxDataContabilProvEntrada", false}, {"lblDataContabilProvEntrada", false}},
         {{"ContabilizarPorCompetência", false, 1}, {"cbxDataContabilProvEntrada", true}, {"lblDataContabilProvEntrada", true}}},
        {"posting by accrual ticked disables the provision's base date",
         {"update PARFN set \"UsarDataDeCompetência\" = 'S', \"ContabilizarPorCompetência\" = 'N'"},
         "ContabilizarPorCompetência",
         nullptr,
         {{"cbxDataContabilProvEntrada", true}},
         {{"cbxDataContabilProvEntrada", false}}},
        {"locking the entries disables their dates",
         {"update PEMPRESA set PermitirLctoContabil = 'S'"},
         "PermitirLctoContabil",
         nullptr,
         {{"PermitirLctoContabil", true, 0}, {"edtDataIniLctoContabil", true}, {"edtDataFinLctoContabil", true}, {"lblDataFinLctoContabil", true}},
         {{"PermitirLctoContabil", true, 1}, {"edtDataIniLctoContabil", false}, {"edtDataFinLctoContabil", false}, {"lblDataFinLctoContabil", false}}},
        {"cost centre in accounting unticks and disables the SCP",
         {"update PEMPRESA set UsarCentroDeCustoNaCtb = 'N', UsarSCPNaCtb = 'N'"},
         "UsarCentroDeCustoNaCtb",
         nullptr,
         {{"UsarCentroDeCustoNaCtb", true, 0}, {"UsarSCPNaCtb", true, 0}},
         {{"UsarCentroDeCustoNaCtb", true, 1}, {"UsarSCPNaCtb", false, 0}}},
        {"unticking the SCP enables the cost centre again",
         {"update PEMPRESA set UsarCentroDeCustoNaCtb = 'N', UsarSCPNaCtb = 'S'"},
         "UsarSCPNaCtb",
         nullptr,
         {{"UsarCentroDeCustoNaCtb", false, 0}, {"UsarSCPNaCtb", true, 1}},
         {{"UsarCentroDeCustoNaCtb", true, 0}, {"UsarSCPNaCtb", true, 0}}},
        {"no accounting integration disables the posting on settlement and of discounted bills",
         {"update PEMPRESA set CtbIntegradaFin = 'S'"},
         "cbxCtbIntegradaFin",
         "N",
         {{"grpContabilizacaoNaQuitacao", true}, {"edtCtbDescDup", true}, {"lblCtbDescDup", true}, {"btnHistoricos", true}},
         {{"grpContabilizacaoNaQuitacao", false}, {"edtCtbDescDup", false}, {"lblCtbDescDup", false}, {"btnHistoricos", true}}},
        {"accounting integration chosen enables them",
         {"update PEMPRESA set CtbIntegradaFin = 'N'"},
         "cbxCtbIntegradaFin",
         "O",
         {{"grpContabilizacaoNaQuitacao", false}, {"edtCtbDescDup", false}},
         {{"grpContabilizacaoNaQuitacao", true}, {"edtCtbDescDup", true}}},
        {"a chart of accounts fixes the date of the opening balances",
         {"insert into Lcba1Hdr (NUMPLC) values (1)"},
         nullptr,
         nullptr,
         {{"edtDataSaldoContabil", false}, {"lblDataSaldoContabil", false}},
         {}},
    };
    conectar();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *sql : c.antes)
            executar(QString::fromUtf8(sql));
        // The window is built after the statements have run and anew for each case, so it opens
        // with this case's values and carries no unsaved click from the one before.
        auto j = janelaDeOpcoes();
        auto conferir = [&j](const std::vector<Estado> &estados, const char *quando) {
            for (const Estado &e : estados) {
                QWidget *w = controle(*j, QString::fromUtf8(e.nome));
                ASSERT_NE(w, nullptr) << e.nome;
                EXPECT_EQ(w->isEnabled(), e.habilitado) << quando << ' ' << e.nome;
                // Only buttons have a ticked state, so a case may give marcado just for controls
                // derived from QAbstractButton.
                if (e.marcado >= 0) {
                    EXPECT_EQ(qobject_cast<QAbstractButton *>(w)->isChecked(), e.marcado == 1) << quando << ' ' << e.nome;
                }
                // The window is never shown in this test, so isVisible would be false for all its
                // controls. isHidden tells whether the control itself was hidden, which is what
                // the rule changes.
                if (e.visivel >= 0) {
                    EXPECT_EQ(!w->isHidden(), e.visivel == 1) << quando << ' ' << e.nome;
                }
            }
        };
        conferir(c.inicio, "before");
        if (!c.clique)
            continue;
        if (c.codigo) {
            escolher(*j, QString::fromUtf8(c.clique), QString::fromUtf8(c.codigo));
        } else {
            auto *b = qobject_cast<QAbstractButton *>(controle(*j, QString::fromUtf8(c.clique)));
            ASSERT_NE(b, nullptr);
            // click() does nothing on a disabled button. Checking first makes a wrong opening
            // state fail here and not as a puzzling result after the click.
            ASSERT_TRUE(b->isEnabled());
            b->click();
        }
        conferir(c.fim, "after");
        // Each click or choice must also be noticed as a change to apply, even where the rule then
        // alters other controls.
        EXPECT_TRUE(j->btnAplicar->isEnabled());
    }
}

// The rules whose controls live on another page: "Usar adiantamento" unticks and disables the
// services page's deduction of advances, and the note number of "Usuário" follows the stock
// page's numbering per workstation however the flag is changed.
TEST_F(OpcoesSistema, RegrasSobreControlesDeOutrasPaginas)
{
    conectar();
    // Both advance options start on and the numbering per workstation starts off, so each rule
    // below has a state to leave.
    executar(QStringLiteral("update PARFN set GravarNumeracaoNFPorEstacao = 'N', UsarAdiantamento = 'S', "
                            "AbaterAdiantamentoTF = 'S'"));
    auto j = janelaDeOpcoes();
    auto *abater = qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("AbaterAdiantamentoTF")));
    ASSERT_NE(abater, nullptr);
    EXPECT_TRUE(abater->isEnabled());
    EXPECT_TRUE(abater->isChecked());
    EXPECT_TRUE(j->speNumeroNotaFiscal->isEnabled());

    // Unticking the option must reach the other page at once: the deduction of advances loses both
    // its tick and its enabled state, without an apply.
    qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("UsarAdiantamento")))->click();
    EXPECT_FALSE(abater->isEnabled());
    EXPECT_FALSE(abater->isChecked());

    // The field is set directly on the dataset, with no click on any box. The rule has to follow
    // the field itself: 'S' disables the note number, 'N' enables it again, and the NF-e number
    // stays enabled.
    db::Field &porEstacao = j->tblParFN.fieldByName(QStringLiteral("GravarNumeracaoNFPorEstacao"));
    porEstacao.setValue(QStringLiteral("S"));
    EXPECT_FALSE(j->speNumeroNotaFiscal->isEnabled());
    EXPECT_TRUE(j->speNumeroNFE->isEnabled());
    porEstacao.setValue(QStringLiteral("N"));
    EXPECT_TRUE(j->speNumeroNotaFiscal->isEnabled());
    // Through the stock page's own box too.
    auto *estacao = qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("GravarNumeracaoNFPorEstacao")));
    ASSERT_NE(estacao, nullptr);
    // The field is back at 'N', so this click turns it to 'S' and the note number must be disabled
    // again.
    estacao->click();
    EXPECT_FALSE(j->speNumeroNotaFiscal->isEnabled());
}

// Values changed on the pages reach their tables in one apply, the option that follows
// "Usar adiantamento" included.
TEST_F(OpcoesSistema, ValoresAlteradosChegamASuasTabelas)
{
    conectar();
    // The starting flags are S, S and N. Unticking the first also clears the second by rule, and
    // ticking the third gives the N, N, S expected after the apply.
    executar(QStringLiteral("update PARFN set UsarAdiantamento = 'S', AbaterAdiantamentoTF = 'S', ContabilizarCMV = 'N'"));
    executar(QStringLiteral("update PEMPRESA set LANCARBCO = 'N'"));
    auto j = janelaDeOpcoes();
    // The window is shown because the typing below depends on focus and key events.
    j->show();
    qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("UsarAdiantamento")))->click();
    qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("ContabilizarCMV")))->click();
    escolher(*j, QStringLiteral("cbxLANCARBCO"), QStringLiteral("O"));
    digitar(qobject_cast<QLineEdit *>(controle(*j, QStringLiteral("edtCaminhoPadraoImagens"))), QStringLiteral("/imagens"));
    // A number typed into a text box is kept as the column's number.
    digitar(qobject_cast<QLineEdit *>(controle(*j, QStringLiteral("edtDiaLimiteDaCompetência"))), QStringLiteral("15"));
    EXPECT_FALSE(controle(*j, QStringLiteral("AbaterAdiantamentoTF"))->isEnabled());
    // Aplicar reports failure by returning false, and the messages collected so far are printed
    // then to explain it.
    ASSERT_TRUE(j->Aplicar()) << mostrado().toStdString();
    // The three flags are joined into one text, so a single comparison checks all of them in the
    // order of the query.
    EXPECT_EQ(valor(QStringLiteral("select UsarAdiantamento + AbaterAdiantamentoTF + ContabilizarCMV from PARFN")).toString(),
              QStringLiteral("NNS"));
    EXPECT_EQ(valor(QStringLiteral("select LANCARBCO from PEMPRESA")).toString(), QStringLiteral("O"));
    EXPECT_EQ(valor(QStringLiteral("select CaminhoPadraoImagens from PEMPRESA")).toString(), QStringLiteral("/imagens"));
    // 15 + 1 gives 16 only when the column holds a number; the typed text joined with a 1 would
    // not.
    EXPECT_EQ(valor(QStringLiteral("select \"DiaLimiteDaCompetência\" + 1 from PARFN")).toInt(), 16);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from PARFN")).toInt(), 1);
}

// With a role named and payment authorisation required, a member of the role cannot change
// the authorisation state of a payable on his own connection; once it is no longer required
// and applied, he can.
TEST_F(OpcoesSistema, GrupoExcluidoSoAutorizaPagamentosQuandoAAutorizacaoNaoEExigida)
{
    conectar();
    {
        // The login comes first, then its user in the database, then the role memberships, and a
        // role has to exist before it gets a member. Bia belongs to the ordinary operators as well
        // as to the role that will be excluded.
        db::sqlite::Server servidor(pasta);
        servidor.addLogin(QStringLiteral("bia"), QStringLiteral("senha-bia"));
        servidor.addUser(QStringLiteral("Empresa"), QStringLiteral("bia"), QStringLiteral("bia"));
        servidor.addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Operadores"), QStringLiteral("bia"));
        servidor.addRole(QStringLiteral("Empresa"), QStringLiteral("Sem Autorizar"));
        servidor.addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Sem Autorizar"), QStringLiteral("bia"));
    }
    // One payable and one quotation item, both not yet authorised, give Bia's two statements a row
    // to change. The quotation's header is inserted before its item.
    ModuloDados->Empresa.executeNative(QStringLiteral("INSERT INTO DOCPAG (NUMINT, SITAUTQUI) VALUES (1, 'N')"));
    executar(QStringLiteral("insert into MAPCOT (NUMMAP) values (1)"));
    executar(QStringLiteral("insert into MAPCOTIT (NUMMAPIT, NUMMAP, SITAUT) values (1, 1, 'N')"));
    // Bia gets the update right on both tables directly, so a refusal later on comes from what the
    // apply takes away and not from a right she never had.
    executar(QStringLiteral("GRANT SELECT, UPDATE ON DOCPAG TO [bia]; GRANT SELECT, UPDATE ON MAPCOTIT TO [bia]"));
    // Purchase authorisation is on from the start and stays on. Only the payment flag changes
    // during the test, and both of Bia's statements are expected to follow it.
    executar(QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto = 'N', UsarAutorizacaoCompra = 'S', "
                            "RoleSemPermissaoAutorizar = null"));
    // Bia's statement; empty when it ran, else the refusal.
    auto comoBia = [this](const QString &sql) -> QString {
        // Each call opens a new connection under her own login, so the statement runs with the
        // rights in force at that moment. Only a refusal of the statement is turned into text; a
        // failure to connect escapes to the test.
        db::Connection c;
        c.setConnectionString(conexao(QStringLiteral("bia"), QStringLiteral("senha-bia")));
        c.open();
        try {
            c.execute(sql);
            return {};
        } catch (const db::Error &e) {
            return e.message();
        }
    };
    const QString pagamento = QStringLiteral("update DOCPAG set SITAUTQUI = 'S' where NUMINT = 1");
    const QString cotacao = QStringLiteral("update MAPCOTIT set SITAUT = 'S' where NUMMAPIT = 1");
    // The starting point: before any apply she can authorise the payment, so the refusal below is
    // an effect of the apply.
    ASSERT_EQ(comoBia(pagamento), QString());

    auto j = janelaDeOpcoes();
    j->show();
    // The click has to come before the typing, because the role's edit is enabled only while
    // payment authorisation is ticked.
    qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("UsarAutorizacaoPgto")))->click();
    digitar(qobject_cast<QLineEdit *>(controle(*j, QStringLiteral("edtRoleSemPermissaoAutorizar"))),
            QStringLiteral("Sem Autorizar"));
    ASSERT_TRUE(j->Aplicar()) << mostrado().toStdString();
    // Both statements must now be refused, although the purchase flag was not touched.
    EXPECT_NE(comoBia(pagamento), QString());
    EXPECT_NE(comoBia(cotacao), QString());
    // Only the authorisation column is kept from him.
    EXPECT_EQ(comoBia(QStringLiteral("update DOCPAG set NUMINT = 1 where NUMINT = 1")), QString());

    // The role's name stays in the edit. Only the flag is taken away, and that alone must give the
    // rights back.
    qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("UsarAutorizacaoPgto")))->click();
    ASSERT_TRUE(j->Aplicar()) << mostrado().toStdString();
    EXPECT_EQ(comoBia(pagamento), QString());
    EXPECT_EQ(comoBia(cotacao), QString());
    // The joined text is 'N' followed by the role's name: the apply keeps the name even though the
    // restriction is lifted.
    EXPECT_EQ(valor(QStringLiteral("select UsarAutorizacaoPgto + RoleSemPermissaoAutorizar from PEMPRESA")).toString(),
              QStringLiteral("NSem Autorizar"));
}

// A role name that cannot be written as an identifier fails the rights statement, and with it
// the whole apply: no parameter is posted and the window keeps what was typed.
TEST_F(OpcoesSistema, DireitoQueFalhaNaoDeixaParametroGravado)
{
    conectar();
    // The stored values are the opposite of what is chosen below, with no role named, so anything
    // posted by the failed apply would be visible.
    executar(QStringLiteral("update PEMPRESA set UsarAutorizacaoPgto = 'S', RoleSemPermissaoAutorizar = null, LANCARBCO = 'N'"));
    executar(QStringLiteral("update PARFN set ContabilizarCMV = 'N'"));
    auto j = janelaDeOpcoes();
    j->show();
    qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("ContabilizarCMV")))->click();
    escolher(*j, QStringLiteral("cbxLANCARBCO"), QStringLiteral("S"));
    auto *grupo = qobject_cast<QLineEdit *>(controle(*j, QStringLiteral("edtRoleSemPermissaoAutorizar")));
    // The closing bracket is the character that ends a bracketed identifier, so this text cannot
    // stand as a role name. The apply has to refuse it as a whole and not run any part of it as a
    // statement.
    digitar(grupo, QStringLiteral("x]; GRANT CONTROL TO [bia"));
    EXPECT_FALSE(j->Aplicar());
    EXPECT_EQ(valor(QStringLiteral("select ContabilizarCMV from PARFN")).toString(), QStringLiteral("N"));
    // coalesce replaces a null role with a dash, since a null would make the whole joined text
    // null. "N-" therefore means the old LANCARBCO and still no role.
    EXPECT_EQ(valor(QStringLiteral("select LANCARBCO + coalesce(RoleSemPermissaoAutorizar, '-') from PEMPRESA")).toString(),
              QStringLiteral("N-"));
    EXPECT_EQ(grupo->text(), QStringLiteral("x]; GRANT CONTROL TO [bia"));
    // The dataset keeps the pending 'S' while the table still has 'N', so the operator can correct
    // the role's name and apply again without repeating the other changes.
    EXPECT_EQ(j->tblParFN.fieldByName(QStringLiteral("ContabilizarCMV")).asString(), QStringLiteral("S"));
    EXPECT_TRUE(j->btnAplicar->isEnabled());
}

// The editors that come with later modules are disabled with the reason; a category lookup
// works over the schema's categories, the index lookup over the currencies.
TEST_F(OpcoesSistema, EditoresAindaAusentesFicamDesabilitadosComMotivo)
{
    conectar();
    // A company whose database has no chart of accounts.
    executar(QStringLiteral("drop table LCBA1"));
    executar(QStringLiteral("drop table LCBA1Hdr"));
    // With the integration on, the rule that disables the discounted bills' posting does not
    // apply, so a disabled button here is due to the missing editor alone.
    executar(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S'"));
    {
        // The block destroys the first window before the category is inserted. The second window
        // then opens on a database that already has it.
        auto j = janelaDeOpcoes();
        for (const char *nome : {"btnCtbDescDup", "btnCtbDescontosRC", "btnCtbOutrosPG", "btnCodctaPadraoCliente",
                                 "btnCodctaPadraoFornecedoresAdiantamento"}) {
            auto *b = qobject_cast<QAbstractButton *>(controle(*j, QString::fromLatin1(nome)));
            ASSERT_NE(b, nullptr) << nome;
            EXPECT_FALSE(b->isEnabled()) << nome;
            // The exact reason is compared, so a button disabled for some other cause does not
            // pass.
            EXPECT_EQ(b->toolTip(), opcoes_sistema::kSemEditor) << nome;
        }
        // A rule is changed only through its dialog.
        EXPECT_TRUE(qobject_cast<QLineEdit *>(controle(*j, QStringLiteral("edtCtbDescDup")))->isReadOnly());
        // This lookup needs the chart of accounts dropped above, so it must be disabled and say
        // why, instead of stopping the window from opening.
        for (const char *nome : {"cbxCTAGANHO"}) {
            QWidget *w = controle(*j, QString::fromLatin1(nome));
            ASSERT_NE(w, nullptr) << nome;
            EXPECT_FALSE(w->isEnabled()) << nome;
            EXPECT_TRUE(w->toolTip().startsWith(QStringLiteral("Indisponível"))) << nome;
        }
    }
    executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, Inativo) values ('3.1', 'Tarifas', 'N')"));
    auto j = janelaDeOpcoes();
    for (const char *nome : {"cbxCatCustoDescDup", "cbxCatQuiOutrosPG"}) {
        auto *p = qobject_cast<TDBEdicaoPesquisa *>(controle(*j, QString::fromLatin1(nome)));
        ASSERT_NE(p, nullptr) << nome;
        EXPECT_TRUE(p->isEnabled()) << nome;
        // The two lookups offer the same kind of category but belong to different tables, so each
        // must be bound to its own source.
        EXPECT_EQ(p->DataSource(), QString::fromLatin1(nome) == u"cbxCatCustoDescDup" ? &j->dtsPEmpresa : &j->dtsParFN);
    }
    // The index lookup reads the currencies, which the general database has.
    EXPECT_TRUE(controle(*j, QStringLiteral("cbxIndice"))->isEnabled());
}

}

// With the accounting module registered the rule buttons open its dialog on their field, a fixed
// account alone: the account chosen there is the option applied.
TEST_F(OpcoesSistema, BotaoDaRegraAbreODialogoDeContabilizacao)
{
    // The module is registered before the window is built. Without it these buttons are disabled
    // with a reason in the tooltip, as the test of the absent editors expects.
    RegistrarContabilidade();
    conectar();
    executar(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S'"));
    int dialogos = 0;
    // Answers the modal windows in the operator's place. Any window other than the rule dialog is
    // cancelled without being counted, because the first half of the condition stops the
    // evaluation before the increment.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *d = qobject_cast<TContabilizacao *>(w);
        // shown again only for a rule it refused: then given up
        if (!d || ++dialogos > 1)
            return int(ui::ModalResult::Cancel);
        // This option takes a fixed account only, so the dialog must not offer a macro or an
        // expression.
        EXPECT_FALSE(d->rbtMacro->isEnabled());
        EXPECT_FALSE(d->rbtExpressao->isEnabled());
        d->rbtConta->setChecked(true);
        d->edtConta->setText(QStringLiteral("3.9.01"));
        return int(ui::ModalResult::Ok);
    });
    auto j = janelaDeOpcoes();
    auto *botao = qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("btnCtbDescontosPG")));
    ASSERT_NE(botao, nullptr);
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_TRUE(botao->toolTip().isEmpty());
    botao->click();
    // One dialog means the account was accepted at once. A refused rule would bring the dialog up
    // again and raise the count to two.
    EXPECT_EQ(dialogos, 1) << mostrado().toStdString();
    // typed under the chart's mask, kept as this company's chart keeps its codes: without dots
    EXPECT_EQ(qobject_cast<QLineEdit *>(controle(*j, QStringLiteral("edtCtbDescontosPG")))->text(), QStringLiteral("3901"));
    ASSERT_TRUE(j->Aplicar()) << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select CtbDescontosPG from PEMPRESA")).toString(), QStringLiteral("3901"));
    // The editor is set for the whole program and not for one window. Clearing it lets later tests
    // find the rule buttons without an editor again.
    DefinirEditorDeRegraDasOpcoes({});
}

// A template passes when it yields a text with the numbers bound to 1 and the texts and macros
// to "X"; empty passes without evaluation.
TEST(HistoricoFinanceiro, ValidaOModeloComAsVariaveisDeAmostra)
{
    // The refused templates show the two reasons. With the sample values "Número * 2" gives 2 and
    // ValorPago gives 1, both numbers and not texts, and Inexistente is not a known variable.
    // "'Pago ' + Documento" gives "Pago X", which is a text and passes.
    struct Caso {
        const char *modelo;
        bool aceito;
    } casos[] = {
        {"", true},
        {"   ", true},
        {"'Pago ' + Documento + ' a ' + NomeCadastro", true},
        {"['Pago ' + Documento]", true},
        {"'Cheque $Cheque a $Favorecido'", true},
        {"Número * 2", false},
        {"ValorPago", false},
        {"'Doc ' + Inexistente", false},
    };
    // The validator takes a field, so a local dataset with one text column stands in for the
    // parameter table. append puts it in a state where the field can be set, and nothing reaches a
    // database.
    db::Dataset t(QStringLiteral("qryModelo"));
    t.setLocal(true);
    t.addField(QStringLiteral("H"), db::FieldType::String, 250);
    t.open();
    t.append();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modelo);
        t.fieldByName(QStringLiteral("H")).setAsString(QString::fromUtf8(c.modelo));
        bool aceito = true;
        try {
            // The validator refuses by throwing and accepts by simply returning, so the outcome is
            // read from whether an exception arrives.
            THistoricoFinanceiro::PEmpresaHistoricoValidate(t.fieldByName(QStringLiteral("H")));
        } catch (const std::exception &) {
            aceito = false;
        }
        EXPECT_EQ(aceito, c.aceito);
    }
}

// "Históricos..." opens the company's templates on the options window's own rows: a faulty one
// is refused and the field keeps its value, F2 brings the column's default, Enter moves on,
// and the options window's apply saves them. Closed, the window leaves no check behind.
TEST_F(OpcoesSistema, HistoricosEditaOsModelosNasTabelasDasOpcoes)
{
    conectar();
    // conectar() fills only PEMPRESA and PARFN, so the row of PARHIS is made here.
    if (valor(QStringLiteral("select count(*) from PARHIS")).toInt() == 0)
        executar(QStringLiteral("insert into PARHIS default values"));
    // The stored template differs from the column's default, so the text found at the end can only
    // come from F2.
    executar(QStringLiteral("update PEMPRESA set CtbHistoricoSaiEA = 'Documento'"));
    auto j = janelaDeOpcoes();
    j->show();
    int abertas = 0;
    // Plays the operator inside the templates window while the button's click is still running.
    // Any other modal window is cancelled, and the counter shows that the right one opened exactly
    // once.
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *d = qobject_cast<THistoricoFinanceiro *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        ++abertas;
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Históricos para contabilização"));
        EXPECT_EQ(d->lstVariaveis->topLevelItemCount(), 10);
        EXPECT_EQ(d->Edicoes().size(), 20);
        // All the templates must be editable, whichever of the parameter tables they belong to.
        for (TDBEdicao *e : d->Edicoes())
            EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
        // The runner shows and activates the window itself, because moving the focus and sending
        // keys to the focused edit need an active window.
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        auto edicao = [d](const char *nome) { return d->findChild<TDBEdicao *>(QString::fromLatin1(nome)); };
        // typed and left with Enter: the next template takes the focus
        digitar(edicao("edtCtbHistoricoQuiPG"), QStringLiteral("'Pago ' + Documento"));
        QTest::keyClick(edicao("edtCtbHistoricoQuiPG"), Qt::Key_Return);
        // Focus on the next edit shows that the template was accepted; Enter does not leave it
        // where a refusal would.
        EXPECT_EQ(d->focusWidget(), edicao("edtCtbHistoricoAcrPG"));
        // a number is no history, in PARFN's templates too
        digitar(edicao("edtCtbHistoricoDescTaxaDB"), QStringLiteral("ValorPago * 2"));
        // With the sample value 1 the expression gives 2, a number, so Enter must bring the
        // refusal message instead of storing it.
        QTest::keyClick(edicao("edtCtbHistoricoDescTaxaDB"), Qt::Key_Return);
        EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Expressão não é válida"))) << mostrado().toStdString();
        // the column's default, into the focused edit
        edicao("edtCtbHistoricoSaiEA")->setFocus();
        QTest::keyClick(edicao("edtCtbHistoricoSaiEA"), Qt::Key_F2);
        // OK only closes this window. The accepted templates stay pending in the options window's
        // datasets until its own Aplicar.
        d->btnOK->click();
        return d->result();
    });
    auto *botao = qobject_cast<QAbstractButton *>(controle(*j, QStringLiteral("btnHistoricos")));
    ASSERT_NE(botao, nullptr);
    ASSERT_TRUE(botao->isEnabled());
    botao->click();
    ASSERT_EQ(abertas, 1) << mostrado().toStdString();
    ASSERT_TRUE(j->Aplicar()) << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select CtbHistoricoQuiPG from PEMPRESA")).toString(), QStringLiteral("'Pago ' + Documento"));
    EXPECT_EQ(valor(QStringLiteral("select CtbHistoricoSaiEA from PEMPRESA")).toString(), QString::fromUtf8("Histórico"));
    // The refused expression must not have reached the table, even though the window was closed
    // with OK and the apply succeeded.
    EXPECT_NE(valor(QStringLiteral("select CtbHistoricoDescTaxaDB from PARFN")).toString(), QStringLiteral("ValorPago * 2"));
    // no check left on the options window's fields
    db::Field &f = j->tblPEmpresa.fieldByName(QStringLiteral("CtbHistoricoQuiPG"));
    // The same expression is refused while the templates window is open. Setting it here without
    // an exception shows that the check was removed from the field on closing. cancel then
    // discards the value, so nothing is written.
    j->tblPEmpresa.edit();
    EXPECT_NO_THROW(f.setAsString(QString::fromUtf8("Número * 2")));
    j->tblPEmpresa.cancel();
}
