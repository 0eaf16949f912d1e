// The editor of a kind built again, and the data sets a kind keeps closed until they are needed.
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/parcelas/EdicaoDocFinanceiroCls.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TabSheet.h"
#include "support/ModuloConectado.h"
#include "../ParametroDaEmpresa.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace sf;

namespace editordotipo_teste {

class EditorDoTipo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        DesligarTodasAsPersonalizacoes();
        ModuloConectado::TearDown();
    }

    static std::unique_ptr<TEdicaoDocFinanceiro> Editor(int tipo, const QString &tabela, int modo = 2)
    {
        return std::make_unique<TEdicaoDocFinanceiro>(nullptr, tipo, modo, tabela);
    }

    // Whether the data set is open, read without opening it.
    static bool Aberto(const TEdicaoDocFinanceiro &e, const QString &componente)
    {
        const db::DataSource *f = e.FonteDoConjunto(componente);
        return f && f->dataset() && f->dataset()->isActive();
    }

    // What the operator meets in a new editor: the title, the tabs with their captions, every
    // control with its state and column, the grids' columns, and the data sets with their marks,
    // open, waiting or closed.
    static QStringList Forma(const TEdicaoDocFinanceiro &e)
    {
        // the name of a window is made unique while another of its kind is open
        QStringList r{e.objectName().remove(QRegularExpression(QStringLiteral("_\\d+$"))), e.windowTitle()};
        for (int i = 0; i < e.pgcInfo->count(); ++i)
            if (ui::isPageVisible(e.pgcInfo->widget(i)))
                r << e.pgcInfo->widget(i)->objectName() + u'=' + static_cast<const ui::TabSheet *>(e.pgcInfo->widget(i))->caption();
        for (const QWidget *w : e.findChildren<QWidget *>()) {
            QString campo;
            if (auto *d = qobject_cast<const TDBEdicao *>(w))
                campo = d->DataField();
            else if (auto *c = qobject_cast<const TDBCheckBox *>(w))
                campo = c->DataField();
            else if (auto *h = qobject_cast<const TDBDataHora *>(w))
                campo = h->DataField();
            else if (auto *g = qobject_cast<const TGradeEdicao *>(w))
                campo = g->selected().join(u',');
            else if (w->objectName().isEmpty())
                continue;
            r << QStringLiteral("%1 %2 %3 %4").arg(w->objectName()).arg(w->isHidden()).arg(w->isEnabled()).arg(campo);
        }
        for (const ConjuntoCriado &c : e.Plano())
            r << QStringLiteral("%1 %2 %3 %4").arg(c.Componente).arg(c.Marca).arg(Aberto(e, c.Componente)).arg(e.Adiado(c.Componente));
        return r;
    }

    // The page of the information tabs a control sits on.
    static QWidget *PaginaDe(const TEdicaoDocFinanceiro &e, const QWidget *controle)
    {
        for (int i = 0; i < e.pgcInfo->count(); ++i)
            if (e.pgcInfo->widget(i)->isAncestorOf(controle))
                return e.pgcInfo->widget(i);
        return nullptr;
    }

    static QString Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QString r;
        for (d.first(); !d.eof(); d.next()) {
            for (int i = 0; i < d.fieldCount(); ++i)
                r += d.field(i).asString() + u'|';
            r += u'\n';
        }
        return r;
    }
};

// A kind's editor built while another of the kind is open, and again after it has gone, is the
// same form: the per-kind shaping leaves nothing behind in the first that the second misses.
TEST_F(EditorDoTipo, SegundoEditorIgualAoPrimeiro)
{
    for (const TipoDeDocumento &t : TiposDeDocumento()) {
        if (t.Tipo == 9) // needs a place per item, which a new company lacks
            continue;
        const QString tabela = TabelaDoLado(t.LadoDoTipo);
        SCOPED_TRACE(std::to_string(t.Tipo) + ' ' + tabela.toStdString());
        auto primeiro = Editor(t.Tipo, tabela);
        ASSERT_FALSE(primeiro->NaoInicializado());
        const QStringList forma = Forma(*primeiro);
        // the first one used: a tab shown and every data set asked for
        primeiro->pgcInfo->setCurrentIndex(primeiro->pgcInfo->count() - 1);
        primeiro->AbrirAdiados();
        auto segundo = Editor(t.Tipo, tabela);
        ASSERT_FALSE(segundo->NaoInicializado());
        EXPECT_EQ(Forma(*segundo), forma);
        primeiro.reset();
        segundo.reset();
        auto terceiro = Editor(t.Tipo, tabela);
        EXPECT_EQ(Forma(*terceiro), forma);
    }
}

// The classification lives on its own tab: its data sets wait, closed, until the tab is shown or
// a routine asks for them, and then hold what the document holds.
TEST_F(EditorDoTipo, ConjuntoDaGuiaAbreQuandoPrecisa)
{
    const QString categorias = QStringLiteral("qryDocpagev"), centros = QStringLiteral("qryDocpagcc");
    {
        SCOPED_TRACE("the tab shown");
        auto e = Editor(0, QStringLiteral("DOCPAG"));
        ASSERT_FALSE(e->NaoInicializado());
        for (const QString &c : {categorias, centros}) {
            EXPECT_TRUE(e->Adiado(c)) << c.toStdString();
            EXPECT_FALSE(Aberto(*e, c)) << c.toStdString();
        }
        // the instalments are on the main tab of a plain payable: open from the start
        EXPECT_FALSE(e->Adiado(QStringLiteral("qryDocpagvc")));
        EXPECT_TRUE(Aberto(*e, QStringLiteral("qryDocpagvc")));
        QWidget *pagina = PaginaDe(*e, e->grdDocpagev);
        ASSERT_NE(pagina, nullptr);
        e->pgcInfo->setCurrentWidget(pagina);
        for (const QString &c : {categorias, centros}) {
            EXPECT_FALSE(e->Adiado(c)) << c.toStdString();
            EXPECT_TRUE(Aberto(*e, c)) << c.toStdString();
        }
        EXPECT_EQ(e->grdDocpagev->model()->rowCount(), 0);
    }
    {
        SCOPED_TRACE("asked for by name");
        auto e = Editor(0, QStringLiteral("DOCPAG"));
        db::Dataset *d = e->Conjunto(categorias);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isActive());
        EXPECT_FALSE(e->Adiado(categorias));
        EXPECT_TRUE(e->Adiado(centros));
        // any spelling names the same set, asked again or not; the record by either side's name
        for (int vez = 0; vez < 2; ++vez) {
            EXPECT_EQ(e->Conjunto(QStringLiteral("QRYDOCPAGEV")), d);
            EXPECT_EQ(e->Conjunto(categorias), d);
            EXPECT_EQ(e->Conjunto(QStringLiteral("qryNenhum")), nullptr);
            EXPECT_EQ(e->FonteDoConjunto(QStringLiteral("qryNenhum")), nullptr);
            EXPECT_EQ(e->Conjunto(QStringLiteral("QryDocRec")), &e->TabelaEdicao);
            EXPECT_EQ(e->Conjunto(QStringLiteral("qrydocpag")), &e->TabelaEdicao);
            EXPECT_EQ(e->FonteDoConjunto(QStringLiteral("qryDocpag")), &e->dtsTabelaEdicao);
        }
        // a set asked for by another spelling still opens when it waits
        db::Dataset *cc = e->Conjunto(QStringLiteral("QRYDOCPAGCC"));
        ASSERT_NE(cc, nullptr);
        EXPECT_TRUE(cc->isActive());
        EXPECT_FALSE(e->Adiado(centros));
    }
}

// A stored standard document saved again without its classification tab ever shown keeps its
// category and cost-centre lines as they were; typed after the tab is shown, they are saved.
TEST_F(EditorDoTipo, DocumentoComConjuntoNaoMostradoGravaAsMesmasLinhas)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Despesas')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
    auto e = Editor(36, QStringLiteral("DOCPAG"), 1);
    ASSERT_FALSE(e->NaoInicializado());
    db::Dataset &m = e->TabelaEdicao;
    m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    m.fieldByName(QStringLiteral("VALORLCTO")).setValue(10.0);
    m.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
    m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("1"));
    // typed into the grid's data set once its tab is shown
    e->pgcInfo->setCurrentWidget(PaginaDe(*e, e->grdDocpagev));
    db::Dataset *ev = e->grdDocpagev->dataSource()->dataset();
    ASSERT_TRUE(ev->isActive());
    ev->append();
    ev->fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1"));
    ev->fieldByName(QStringLiteral("VALOR")).setValue(10.0);
    ev->post();
    QString mensagem;
    int numint = 0;
    e->GravarRegistro(false, mensagem, &numint, true);
    ASSERT_EQ(mensagem, QString());
    ASSERT_GT(numint, 0);
    const QString sqlDasLinhas = QStringLiteral("select NUMDOC, CONTAEV, VALOR from DOCPAGEV where NUMDOC=%1 order by id").arg(numint);
    const QString linhas = Linhas(sqlDasLinhas);
    ASSERT_EQ(linhas, QStringLiteral("%1|1|10|\n").arg(numint));

    // another editor loads it and saves a changed history, its classification never shown
    auto outro = Editor(36, QStringLiteral("DOCPAG"), 2);
    ASSERT_FALSE(outro->NaoInicializado());
    outro->DefinirTextoDaChave(QString::number(numint));
    outro->BuscarRegistroDaChave();
    ASSERT_EQ(outro->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), numint);
    EXPECT_TRUE(outro->Adiado(QStringLiteral("qryDocpagev")));
    outro->TabelaEdicao.edit();
    outro->TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(QStringLiteral("Alterado"));
    mensagem.clear();
    outro->GravarRegistro(false, mensagem, nullptr, true);
    ASSERT_EQ(mensagem, QString());
    EXPECT_EQ(Linhas(QStringLiteral("select HISTORICO from DOCPAG where NUMINT=%1").arg(numint)), QStringLiteral("Alterado|\n"));
    EXPECT_EQ(Linhas(sqlDasLinhas), linhas);
    // the save read them: the grid shows the stored line
    EXPECT_TRUE(Aberto(*outro, QStringLiteral("qryDocpagev")));
    EXPECT_EQ(outro->grdDocpagev->model()->rowCount(), 1);
}

// A window whose routine reaches the data sets by name, through the customisation rather than
// through Conjunto, finds every one open; without a routine they wait as usual.
TEST_F(EditorDoTipo, RotinaDaJanelaEncontraTodosOsConjuntosAbertos)
{
    struct Restaurar {
        TCriadorDeCustomizacao anterior = DefinirCriadorDeCustomizacao(nullptr);
        ~Restaurar() { DefinirCriadorDeCustomizacao(anterior); }
    } restaurar;
    RegistrarCustomizacao();
    const QString janela = Editor(0, QStringLiteral("DOCPAG"))->objectName();
    ModuloDados->Empresa.execute(QStringLiteral("INSERT INTO PrgAgr (Nome, Titulo, Linguagem, Tipo, Status, Fonte) VALUES "
                                                "('Pagar', 'Contas especiais', 'VCL', 'Edição', 'A', 'begin end.')"));
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
    q.open();
    const int id = q.field(0).asInteger();
    for (const bool comRotina : {false, true}) {
        SCOPED_TRACE(comRotina ? "with its routine" : "without a routine");
        if (comRotina)
            GravarIdPrgAgrChamadoDoMenuPrincipal(janela, id);
        auto solicitante = std::make_unique<TSolicitante>();
        solicitante->Nome = QStringLiteral("itmDocPagar");
        TEdicaoDocFinanceiro e(nullptr, 0, 2, QStringLiteral("DOCPAG"), std::move(solicitante));
        ASSERT_FALSE(e.NaoInicializado()) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(e.CompiladorPascal != nullptr, comRotina);
        EXPECT_EQ(e.findChild<TEdicaoDocFinanceiroCls *>() != nullptr, comRotina) << "the classification dialog";
        for (const char *c : {"qryDocpagev", "qryDocpagcc"}) {
            EXPECT_EQ(e.Adiado(QString::fromLatin1(c)), !comRotina) << c;
            EXPECT_EQ(Aberto(e, QString::fromLatin1(c)), comRotina) << c;
        }
    }
}

// The free-fields page is there from the start, its grid and combo made only when it shows or a
// rule asks for one by name; made late, they still follow the page in the focus chain, and a
// value typed on the page is saved.
TEST_F(EditorDoTipo, PaginaDosCamposLivresFeitaQuandoPrecisa)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
    for (const bool pelaRegra : {true, false}) {
        SCOPED_TRACE(pelaRegra ? "asked for by a rule" : "shown");
        auto e = Editor(36, QStringLiteral("DOCPAG"), 1);
        ASSERT_FALSE(e->NaoInicializado());
        auto *pagina = e->findChild<QWidget *>(QStringLiteral("tbsCamposLivres"));
        ASSERT_TRUE(pagina);
        ASSERT_TRUE(e->pgcFiscal);
        EXPECT_EQ(e->pgcFiscal->tabText(e->pgcFiscal->indexOf(pagina)), QStringLiteral("Campos livres"));
        EXPECT_TRUE(e->ConteudoAdiado(pagina));
        EXPECT_FALSE(e->findChild<QWidget *>(QStringLiteral("grdCamposLivres")));
        QWidget *seguinte = pagina->nextInFocusChain();
        if (pelaRegra) {
            EXPECT_TRUE(e->FilhoPeloNome(QStringLiteral("cbxxCampos")));
        } else {
            e->show();
            if (QWidget *fiscal = PaginaDe(*e, e->pgcFiscal))
                e->pgcInfo->setCurrentWidget(fiscal);
            e->pgcFiscal->setCurrentWidget(pagina);
        }
        EXPECT_FALSE(e->ConteudoAdiado(pagina));
        auto *grade = qobject_cast<TGradeEdicao *>(e->FilhoPeloNome(QStringLiteral("grdCamposLivres")));
        ASSERT_TRUE(grade);
        EXPECT_EQ(grade->parentWidget(), pagina);
        EXPECT_EQ(grade->isVisible(), !pelaRegra);
        EXPECT_TRUE(e->findChild<QWidget *>(QStringLiteral("cbxxCampos"))->isHidden());
        // page, then only what it holds, then what came after it before
        EXPECT_EQ(pagina->nextInFocusChain(), grade);
        QWidget *w = pagina->nextInFocusChain();
        int dentro = 0;
        for (; w && w != seguinte && pagina->isAncestorOf(w); w = w->nextInFocusChain())
            ++dentro;
        EXPECT_EQ(w, seguinte);
        EXPECT_GT(dentro, 1);

        db::Dataset &m = e->TabelaEdicao;
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(10.0);
        m.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("1"));
        db::Dataset *livres = grade->dataSource()->dataset();
        if (!livres->isActive())
            livres->open();
        livres->append();
        livres->fieldByName(QStringLiteral("xCampo")).setValue(QStringLiteral("Contrato"));
        livres->fieldByName(QStringLiteral("xValor")).setValue(pelaRegra ? QStringLiteral("C-1") : QStringLiteral("C-2"));
        livres->post();
        QString mensagem;
        int numint = 0;
        e->GravarRegistro(false, mensagem, &numint, true);
        ASSERT_EQ(mensagem, QString());
        ASSERT_GT(numint, 0);
        EXPECT_EQ(Linhas(QStringLiteral("select xCampo, xValor from CamposLivresPag where Numint=%1").arg(numint)),
                  QStringLiteral("Contrato|%1|\n").arg(pelaRegra ? QStringLiteral("C-1") : QStringLiteral("C-2")));
    }
}

// The classification dialog is made on its first use: a button of its tab, a rule asking for one
// of its controls by name, or a save's caller; never for a kind without classification. Made
// late, the base takes its controls as it took the window's, and a line typed in it is saved.
TEST_F(EditorDoTipo, DialogoDaClassificacaoFeitoQuandoPrecisa)
{
    EXPECT_FALSE(Editor(17, QStringLiteral("DOCPAG"))->TemClassificacao());
    EXPECT_EQ(Editor(17, QStringLiteral("DOCPAG"))->Classificacao(), nullptr);
    {
        // the names it answers to are the ones it makes
        TEdicaoDocFinanceiroCls dialogo(nullptr, false, true);
        QStringList nomes{dialogo.objectName()};
        for (const QWidget *w : dialogo.findChildren<QWidget *>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_"))
                nomes << w->objectName();
        nomes.sort();
        QStringList conhecidos = TEdicaoDocFinanceiroCls::NomesDosControles();
        conhecidos.sort();
        EXPECT_EQ(nomes, conhecidos);
    }
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Despesas')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
    enum class Por { Botao, Nome, Chamada };
    for (const Por por : {Por::Botao, Por::Nome, Por::Chamada}) {
        SCOPED_TRACE(por == Por::Botao ? "the tab's button" : por == Por::Nome ? "a control by name" : "asked by the code");
        auto e = Editor(36, QStringLiteral("DOCPAG"), 1);
        ASSERT_FALSE(e->NaoInicializado());
        ASSERT_TRUE(e->TemClassificacao());
        EXPECT_FALSE(e->findChild<TEdicaoDocFinanceiroCls *>()) << "nothing made beforehand";
        EXPECT_FALSE(e->findChild<QWidget *>(QStringLiteral("grdCC")));
        auto *nova = e->findChild<QPushButton *>(QStringLiteral("btnNovaClassificacao"));
        ASSERT_TRUE(nova);
        db::Dataset &m = e->TabelaEdicao;
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(10.0);
        m.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("1"));
        if (por == Por::Nome)
            EXPECT_TRUE(qobject_cast<TGradeEdicao *>(e->FilhoPeloNome(QStringLiteral("grdCC"))));
        else if (por == Por::Chamada)
            EXPECT_TRUE(e->Classificacao());
        TEdicaoDocFinanceiroCls *feito = por == Por::Botao ? nullptr : e->findChild<TEdicaoDocFinanceiroCls *>();
        EXPECT_EQ(feito != nullptr, por != Por::Botao);
        int mostrado = 0;
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            auto *cls = qobject_cast<TEdicaoDocFinanceiroCls *>(w);
            if (!cls)
                return int(QDialog::Rejected);
            ++mostrado;
            EXPECT_EQ(cls->parentWidget(), e.get());
            EXPECT_EQ(cls->Previsao, e->Previsao);
            // keys reach the window first, and a box typed into marks the document changed
            for (QWidget *c : {static_cast<QWidget *>(cls), static_cast<QWidget *>(cls->edtConta), static_cast<QWidget *>(cls->grdCC)})
                EXPECT_TRUE(c->property("_edicaoConectada").toBool()) << c->objectName().toStdString();
            cls->qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1"));
            cls->btnOk->click();
            return cls->result();
        });
        nova->click();
        EXPECT_EQ(mostrado, 1);
        ASSERT_TRUE(e->findChild<TEdicaoDocFinanceiroCls *>());
        if (feito)
            EXPECT_EQ(e->findChild<TEdicaoDocFinanceiroCls *>(), feito) << "made once";
        EXPECT_EQ(e->findChildren<TEdicaoDocFinanceiroCls *>().size(), 1);
        QString mensagem;
        int numint = 0;
        e->GravarRegistro(false, mensagem, &numint, true);
        ASSERT_EQ(mensagem, QString());
        ASSERT_GT(numint, 0);
        EXPECT_EQ(Linhas(QStringLiteral("select CONTAEV, VALOR from DOCPAGEV where NUMDOC=%1").arg(numint)), QStringLiteral("1|10|\n"));
    }
}

// The transfer tab is there from the start, its controls made only when it shows or a rule asks
// for one by name; made late, they take their places in the focus chain and in the tab's layout
// as if made with the window, and what is typed on them is saved.
TEST_F(EditorDoTipo, PaginaDaTransferenciaFeitaQuandoPrecisa)
{
    ASSERT_TRUE(sf_teste::DefinirParametroDaEmpresa("UsarTransfEntreCentroCusto", "S"));
    struct Volta {
        ~Volta() { sf_teste::DefinirParametroDaEmpresa("UsarTransfEntreCentroCusto", nullptr); }
    } volta;
    ModuloDados->Empresa.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Despesas')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
    // the focusable widgets of the window in its focus chain
    const auto cadeia = [](QWidget &janela) {
        QList<QWidget *> r;
        for (QWidget *w = janela.nextInFocusChain(); w && w != &janela; w = w->nextInFocusChain())
            if (w->focusPolicy() != Qt::NoFocus)
                r << w;
        return r;
    };
    const QStringList campos{QStringLiteral("edtEVOrigemTrf"), QStringLiteral("edtHistoricoTrf"), QStringLiteral("edtRateioTransferencia"),
                             QStringLiteral("btnRatearTransferencia"), QStringLiteral("grdDoctrfds")};
    const QStringList origem{QStringLiteral("edtCCOrigem"), QStringLiteral("cbxCCOrigem")};
    const struct {
        const char *maneira, *pedido;
    } casos[] = {{"the grid asked for", "grdDoctrfds"}, {"the origin asked for", "edtCCOrigem"}, {"shown", nullptr}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.maneira);
        auto e = Editor(0, QStringLiteral("DOCPAG"), 1);
        ASSERT_FALSE(e->NaoInicializado());
        QWidget *pagina = e->tbsTransferencia;
        ASSERT_TRUE(pagina);
        EXPECT_TRUE(e->ConteudoAdiado(pagina));
        for (const QString &n : campos + origem)
            EXPECT_FALSE(e->findChild<QWidget *>(n)) << qPrintable(n);
        const QList<QWidget *> antes = cadeia(*e);
        if (caso.pedido) {
            ASSERT_TRUE(e->FilhoPeloNome(QString::fromLatin1(caso.pedido)));
            // only what the name belongs to
            EXPECT_TRUE(e->ConteudoAdiado(pagina));
        } else {
            e->show();
            e->pgcInfo->setCurrentWidget(pagina);
            EXPECT_FALSE(e->ConteudoAdiado(pagina));
        }
        QHash<QString, QWidget *> w;
        for (const QString &n : campos + origem) {
            w[n] = e->FilhoPeloNome(n);
            ASSERT_TRUE(w[n]) << qPrintable(n);
            EXPECT_EQ(w[n]->parentWidget(), pagina) << qPrintable(n);
            EXPECT_EQ(w[n]->isVisible(), !caso.pedido) << qPrintable(n);
        }
        EXPECT_FALSE(e->ConteudoAdiado(pagina));

        // the chain as it was, the tab's controls each group in one run in the order made
        const QList<QWidget *> depois = cadeia(*e);
        QList<QWidget *> resto;
        QStringList nomes;
        for (QWidget *x : depois)
            if (!pagina->isAncestorOf(x))
                resto << x;
            else if ((campos + origem).contains(x->objectName()))
                nomes << x->objectName();
        EXPECT_EQ(resto, antes);
        EXPECT_EQ(nomes, campos + origem);
        for (const QStringList &grupo : {campos, origem})
            for (qsizetype i = depois.indexOf(w[grupo.front()]); i < depois.indexOf(w[grupo.back()]); ++i)
                EXPECT_TRUE(pagina->isAncestorOf(depois[i])) << qPrintable(grupo.front());

        // the origin above the fields, the destinations' grid below them
        auto *v = qobject_cast<QBoxLayout *>(pagina->layout());
        ASSERT_TRUE(v);
        const auto lugar = [v](QWidget *x) {
            for (int i = 0; i < v->count(); ++i)
                if (QLayoutItem *it = v->itemAt(i); it->widget() == x || (it->layout() && it->layout()->indexOf(x) >= 0))
                    return i;
            return -1;
        };
        EXPECT_EQ(lugar(w[QStringLiteral("edtCCOrigem")]), 0);
        EXPECT_EQ(lugar(w[QStringLiteral("edtEVOrigemTrf")]), 1);
        EXPECT_EQ(lugar(w[QStringLiteral("grdDoctrfds")]), 2);
        // shown, laid out at once in that order, before the event loop turns
        if (!caso.pedido) {
            EXPECT_LT(w[QStringLiteral("edtCCOrigem")]->geometry().bottom(), w[QStringLiteral("edtEVOrigemTrf")]->y());
            EXPECT_LT(w[QStringLiteral("btnRatearTransferencia")]->geometry().bottom(), w[QStringLiteral("grdDoctrfds")]->y());
            for (const QString &n : campos + origem)
                EXPECT_TRUE(pagina->rect().contains(w[n]->geometry())) << qPrintable(n);
        }

        db::Dataset &m = e->TabelaEdicao;
        m.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
        m.fieldByName(QStringLiteral("VALORLCTO")).setValue(10.0);
        m.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
        m.fieldByName(QStringLiteral("LOCAL")).setValue(QStringLiteral("1"));
        db::Dataset &ev = *e->Conjunto(QStringLiteral("qryDocpagev"));
        ev.append();
        ev.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1"));
        ev.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
        ev.post();
        db::Dataset &cc = *e->Conjunto(QStringLiteral("qryDocpagcc"));
        cc.append();
        cc.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("5"));
        cc.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("1"));
        cc.fieldByName(QStringLiteral("VALOR")).setValue(10.0);
        cc.post();
        db::Dataset &trf = *e->Conjunto(QStringLiteral("qryDoctrf"));
        if (!trf.isActive())
            trf.open();
        if (trf.isEmpty() && trf.state() != db::DatasetState::Insert)
            trf.append();
        // made late, the tab's boxes are the window's like the others: typing in one enables "Aplicar"
        ASSERT_TRUE(e->btnAplicar);
        e->btnAplicar->setEnabled(false);
        QTest::keyClicks(qobject_cast<QLineEdit *>(w[QStringLiteral("edtRateioTransferencia")]), QStringLiteral("1"));
        EXPECT_TRUE(e->btnAplicar->isEnabled());
        const QString historico = QString::fromLatin1(caso.maneira);
        auto *edt = qobject_cast<QLineEdit *>(w[QStringLiteral("edtHistoricoTrf")]);
        ASSERT_TRUE(edt);
        QTest::keyClicks(edt, historico);
        trf.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("5"));
        trf.post();
        EXPECT_EQ(trf.fieldByName(QStringLiteral("HISTORICO")).asString(), historico);
        QString mensagem;
        int numint = 0;
        e->GravarRegistro(false, mensagem, &numint, true);
        ASSERT_EQ(mensagem, QString());
        ASSERT_GT(numint, 0);
        EXPECT_EQ(Linhas(QStringLiteral("select contacc, historico from DOCTRF where chavedocpag=%1").arg(numint)),
                  QStringLiteral("5|%1|\n").arg(historico));
    }
}

} // namespace editordotipo_teste
