/*
 * Builds the additional controls of the product editor's tabs and ties them to the product's
 * datasets. RegistrarAbasDoProduto puts the fillers in the tab registry; a filler receives the
 * editor and a tab's page, adds its widgets and hooks dataset events such as afterOpen and
 * afterScroll, so that the widgets follow the current record. What must outlive a filler's call,
 * such as the lookup datasets and the tyre lists, sits in one support object per editor, reached
 * through Apoio. The rules on MVA, ANVISA and retention are plain functions without widgets, which
 * the tax fillers call to decide what is enabled or cleared.
 */
#include "PD/produto/AbasDoProdutoRegistradas.h"

#include "Cb/Contabilizacao.h"
#include "assets/EdicaoBensTaxas.h"
#include "platform/ui/Modal.h"
#include "PD/produto/AbasDoProduto.h"
#include "PD/produto/CaracteristicasDoGrupo.h"
#include "PD/produto/EdicaoProduto.h"
#include "PD/grupos/EdicaoGrupoProdutos.h"
#include "PD/produto/TabelasDasAbas.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/edicao/AgregarCampos.h"
#include "Repositorio/forms/edicao/InspetorDeDados.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/OpcoesBase.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/Catalog.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace pd {

// The type is trimmed before the comparison, so "S " is refused like "S". A blank type passes and
// leaves the decision to the CST alone.
bool MVAHabilitadoParaOProduto(const QString &cst, const QString &tipo)
{
    const QString t = tipo.trimmed();
    return CSTComMVA(cst) && t != u"A" && t != u"S";
}

// A filled code disables the reason and asks for it to be cleared. A blank code, spaces included,
// returns the struct with its default values. Nothing is touched here: the aplicar lambda in
// PreencherTributos carries the answer out on the widgets and the record.
TParANVISA AoSairDoCodigoANVISA(const QString &codigo)
{
    TParANVISA p;
    if (!codigo.trimmed().isEmpty()) {
        p.motivoHabilitado = false;
        p.limparMotivo = true;
    }
    return p;
}

// Mirror of AoSairDoCodigoANVISA: a filled reason disables the code and asks for it to be cleared,
// so the field the user has just left is the one that wins.
TParANVISA AoSairDoMotivoANVISA(const QString &motivo)
{
    TParANVISA p;
    if (!motivo.trimmed().isEmpty()) {
        p.codigoHabilitado = false;
        p.limparCodigo = true;
    }
    return p;
}

QString LegendaDaEntradaComoServico(bool estoqueNaContratacao)
{
    return estoqueNaContratacao ? QString::fromUtf8("Válido para entrada via contratação de serviço, COM movimentação de estoque")
                                : QString::fromUtf8("Válido para entrada via contratação de serviço, SEM movimentação de estoque");
}

// One "S" among the parameters is enough, whatever its case or surrounding spaces: {"", "N", " s
// "} gives true. An empty list, or one of blanks from missing parameters, gives false.
bool RetencaoHabilitada(const QStringList &parametrosDeRetencao)
{
    for (const QString &p : parametrosDeRetencao)
        if (p.trimmed().toUpper() == u"S")
            return true;
    return false;
}

}

namespace {

// A company parameter's text; empty when the database lacks it.
QString ParametroDoProduto(const char *coluna)
{
    // Without the data module, or with its parameters closed, the answer is empty too. Callers
    // compare the text with "S", so they then fall to their negative case instead of failing.
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return {};
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8(coluna));
    return f ? f->asString() : QString();
}

// What the fillers keep beside one editor: the lookups of the grids and the characteristics.
class TApoioDasAbas : public QObject {
public:
    // The object name is the key by which Apoio finds this object again. The owner is the QObject
    // parent, so the datasets below are destroyed along with the editor.
    explicit TApoioDasAbas(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("ApoioDasAbas")); }
    db::Dataset qryCadastros{QStringLiteral("qryCadastrosDasAbas")};
    db::Dataset qryLocais{QStringLiteral("qryLocaisDasAbas")};
    db::Dataset qryCores{QStringLiteral("qryCoresDasAbas")};
    db::Dataset qryProdutos{QStringLiteral("qryProdutosDasAbas")};
    db::Dataset qryCFOPsDeSaida{QStringLiteral("qryCFOPsDeSaida")};
    // the products a finished or auxiliary product is chosen from
    db::Dataset qryProdutosAplicaveis{QStringLiteral("qryProdutosAplicaveis")};
    db::Dataset qryCidades{QStringLiteral("qryCidades")};
    db::Dataset qryCaracteristicas{QStringLiteral("qryCaracteristicas")};
    // the tyre lists: the distinct values of each column, and those a new value marked
    std::vector<std::unique_ptr<db::Dataset>> listasDoPneu;
    // The menu callback in PreencherPneu adds pairs here, and the next opening of TabelaEdicao
    // reads those lists again and empties this. The datasets belong to listasDoPneu; the pointers
    // here own nothing.
    QList<QPair<db::Dataset *, TDBEdicaoPesquisa *>> marcadas;
};

// Gives the editor's single support object and creates it on the first call, so fillers can run in
// any order and still share it. The class has no Q_OBJECT macro, so it is searched for as a plain
// QObject by name and then cast; no other direct child of the editor may carry that name.
TApoioDasAbas &Apoio(TEdicaoProduto &e)
{
    if (auto *a = e.findChild<QObject *>(QStringLiteral("ApoioDasAbas"), Qt::FindDirectChildrenOnly))
        return *static_cast<TApoioDasAbas *>(a);
    return *new TApoioDasAbas(&e);
}

// Digits and backspace only; anything else is swallowed with a beep.
class TSoDigitos : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the event here, so the control never sees the key.
    bool eventFilter(QObject *o, QEvent *ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(ev);
            const QString t = k->text();
            // Only the first character of the key's text is tested. "7" goes through and "a" is
            // stopped. Keys without text, such as the arrows, and control characters, such as
            // Backspace, are not printable and go through as well.
            if (!t.isEmpty() && t[0].isPrint() && !(t[0] >= u'0' && t[0] <= u'9')) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(o, ev);
    }
};

// A closed dataset or an absent field reads as empty text, so the event handlers can call this at
// any moment without checking first.
QString TextoDe(const db::Dataset &d, const QString &campo)
{
    const db::Field *f = d.isActive() ? d.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

// Only prepares the dataset. The caller opens it, and so decides what a failing query means and
// can set parameters first.
void Consulta(db::Dataset &d, db::Connection &c, const QString &sql)
{
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
}

// Adds to the detail a field that is looked up, not stored: the row's chave is searched in origem
// under chaveOrigem, and resultado of the row found is shown. With FORNECEDOR 15, descFornecedor
// shows the NOMECAD of the CADASTRO row whose NUMCAD is 15. The field keeps the address of origem,
// so that dataset has to live as long as the detail uses it; this is why the sources sit in
// TApoioDasAbas and not in local variables.
void Pesquisa(db::Dataset &detalhe, const QString &nome, const QString &chave, db::Dataset &origem, const QString &chaveOrigem,
              const QString &resultado, int tamanho)
{
    db::Field &f = detalhe.addField(nome, db::FieldType::String, tamanho);
    f.setKind(db::FieldKind::Lookup);
    f.keyFields = chave;
    f.lookupDataset = &origem;
    f.lookupKeyFields = chaveOrigem;
    f.lookupResultField = resultado;
}

// Builds the tax pages first and wires the rules afterwards, since the handlers capture the
// finished widgets. Those rules are the MVA's availability, the switch between CST and CSOSN, the
// exclusion between ANVISA code and reason, and the message about the ST rate. The widgets have Qt
// parents, which delete them.
void PreencherTributos(TEdicaoProduto &e, QWidget &pagina)
{
    auto *layout = qobject_cast<QBoxLayout *>(pagina.layout());
    auto *grupo = new QGroupBox(QStringLiteral("ICMS"), &pagina);
    grupo->setObjectName(QStringLiteral("grpICMS"));
    auto *f = new QFormLayout(grupo);
    const auto edicao = [&e, grupo](const char *nome, const QString &campo) {
        return new TDBEdicao(grupo, QString::fromLatin1(nome), &e.dtsTabelaEdicao, campo);
    };
    auto *origem = new TDBListaDeValores(grupo);
    origem->setObjectName(QStringLiteral("cbxOrigem"));
    {
        QStringList valores;
        // Without a dictionary entry the list stays empty. value_or returns its list by value, so
        // the loop holds a list of its own after the optional is gone. Each v is a copy because
        // remove() changes it: the values "0" in quotes and 1 with spaces end as 0;1.
        if (const TInfoCampoDicionario *info = ObterInfoCampo(QStringLiteral("ORIGEM"), QStringLiteral("REF")))
            for (QString v : ListaDeValoresDoCampo(info->ValoresAssumidos).value_or(QStringList()))
                valores << v.remove(u'"').trimmed();
        origem->Ligar(&e.dtsTabelaEdicao, QStringLiteral("ORIGEM"), valores.join(u';'));
    }
    f->addRow(QStringLiteral("Origem"), origem);
    auto *lblCodicms = new QLabel(QStringLiteral("Código de tributação - CST"), grupo);
    lblCodicms->setObjectName(QStringLiteral("lblCodicms"));
    auto *edtCodicms = edicao("edtCodicms", QStringLiteral("CODICMS"));
    f->addRow(lblCodicms, edtCodicms);
    auto *lblCSOSN = new QLabel(QStringLiteral("<a href=\"csosn\">CSOSN</a>"), grupo);
    lblCSOSN->setObjectName(QStringLiteral("lblCSOSN"));
    auto *cbxCSOSN = new TDBListaDeValores(grupo);
    cbxCSOSN->setObjectName(QStringLiteral("cbxCSOSN"));
    {
        // An entry has the shape shown=stored. A code 102 with the text T becomes "102 - T=102":
        // the user reads code and text while the field receives the code alone.
        QStringList valores;
        for (const pd::TCodigoFiscal &c : pd::CSOSNs())
            valores << QString::fromUtf8(c.codigo) + QStringLiteral(" - ") + QString::fromUtf8(c.texto) + u'=' + QString::fromUtf8(c.codigo);
        cbxCSOSN->Ligar(&e.dtsTabelaEdicao, QStringLiteral("CSOSN"), valores.join(u';'));
    }
    // The editor starts with the CST edit visible and this list hidden. The two link handlers
    // below swap them, so one of the two is on screen at a time, while both labels stay.
    cbxCSOSN->hide();
    f->addRow(lblCSOSN, cbxCSOSN);
    auto *edtMVA = edicao("edtMVA", QStringLiteral("MVA"));
    f->addRow(QStringLiteral("MVA (%)"), edtMVA);
    auto *edtAnvisa = edicao("edtcProdANVISA", QStringLiteral("cProdANVISA"));
    f->addRow(QStringLiteral("Código na ANVISA"), edtAnvisa);
    auto *edtMotivo = edicao("edtxMotivoIsencao", QStringLiteral("xMotivoIsencao"));
    f->addRow(QString::fromUtf8("Motivo da isenção do código na anvisa"), edtMotivo);
    // the pages of the tax tab: ICMS (with the old rates by region unless ICMS goes by state),
    // IPI, PIS / COFINS and IBS / CBS
    auto *pgcTributos = new QTabWidget(&pagina);
    pgcTributos->setObjectName(QStringLiteral("pgcTributos"));
    auto *paginaICMS = new QWidget(pgcTributos);
    paginaICMS->setObjectName(QStringLiteral("tbsICMS"));
    auto *li = new QHBoxLayout(paginaICMS);
    // The group was created as a child of the tab page. Adding it to this layout moves it under
    // paginaICMS, so it appears and is hidden with that page.
    li->addWidget(grupo, 1);
    auto *regioes = new QGroupBox(QString::fromUtf8("Alíquota e redução da base de cálculo"), paginaICMS);
    regioes->setObjectName(QStringLiteral("pnlICMSRegioes"));
    auto *fr = new QFormLayout(regioes);
    const auto edicaoEm = [&e](QWidget *pai, const char *nome, const QString &campo) {
        return new TDBEdicao(pai, QString::fromLatin1(nome), &e.dtsTabelaEdicao, campo);
    };
    auto *edtICMS = edicaoEm(regioes, "edtICMS", QStringLiteral("ICMS"));
    fr->addRow(QString::fromUtf8("Próprio estado:"), edtICMS);
    fr->addRow(QString::fromUtf8("Redução (próprio estado)"), edicaoEm(regioes, "edtREDICMS", QStringLiteral("REDICMS")));
    fr->addRow(QString::fromUtf8("Regiões sul e sudeste:"), edicaoEm(regioes, "edtICMS2", QStringLiteral("ICMS2")));
    fr->addRow(QString::fromUtf8("Redução (sul e sudeste)"), edicaoEm(regioes, "edtREDICMS2", QStringLiteral("REDICMS2")));
    fr->addRow(QString::fromUtf8("Espirito Santo, Norte, Nordeste e Centro Oeste:"), edicaoEm(regioes, "edtICMS3", QStringLiteral("ICMS3")));
    fr->addRow(QString::fromUtf8("Redução (demais regiões)"), edicaoEm(regioes, "edtREDICMS3", QStringLiteral("REDICMS3")));
    // Decided once, while the editor is built. The edits by region exist even when hidden, so a
    // search for edtICMS by name still finds a widget; the exit handler of the CST therefore tests
    // ICMSPorEstados before it falls back to that edit.
    regioes->setVisible(!e.ICMSPorEstados);
    li->addWidget(regioes, 1);
    pgcTributos->addTab(paginaICMS, QStringLiteral("ICMS"));
    auto *paginaIPI = new QWidget(pgcTributos);
    paginaIPI->setObjectName(QStringLiteral("tbsIPI"));
    auto *fi = new QFormLayout(paginaIPI);
    fi->addRow(QString::fromUtf8("Alíquota"), edicaoEm(paginaIPI, "edtIPI", QStringLiteral("IPI")));
    fi->addRow(QStringLiteral("GTIN (EAN)"), edicaoEm(paginaIPI, "edtCodigoGTIN", QString::fromUtf8("CódigoGTIN")));
    fi->addRow(QStringLiteral("CST nas entradas"), edicaoEm(paginaIPI, "edtCSTIPIEntrada", QStringLiteral("CST_IPIEntrada")));
    fi->addRow(QString::fromUtf8("CST nas saídas"), edicaoEm(paginaIPI, "edtCSTIPISaida", QString::fromUtf8("CST_IPISaída")));
    pgcTributos->addTab(paginaIPI, QStringLiteral("IPI"));
    auto *paginaPIS = new QWidget(pgcTributos);
    paginaPIS->setObjectName(QStringLiteral("tbsPISCOFINS"));
    auto *lp = new QHBoxLayout(paginaPIS);
    // These two layouts belong to no widget until lp takes them in, so their edits are given
    // paginaPIS as parent explicitly.
    auto *fpis = new QFormLayout;
    auto *fcofins = new QFormLayout;
    auto *edtPIS = edicaoEm(paginaPIS, "edtCSTPISEntradas", QStringLiteral("CST_PISEntrada"));
    auto *edtCOFINS = edicaoEm(paginaPIS, "edtCSTCOFINSEntradas", QStringLiteral("CST_COFINSEntrada"));
    for (TDBEdicao *c : {edtPIS, edtCOFINS})
        c->setToolTip(pd::DicaDosCSTsDeEntrada());
    fpis->addRow(QStringLiteral("PIS: CST Entradas"), edtPIS);
    fpis->addRow(QString::fromUtf8("PIS: CST Saídas"), edicaoEm(paginaPIS, "edtCSTPIS", QStringLiteral("CST_PIS")));
    fpis->addRow(QString::fromUtf8("PIS: Aliquota Não Cumulativa"), edicaoEm(paginaPIS, "edtPIS", QStringLiteral("PIS")));
    fpis->addRow(QStringLiteral("PIS: Aliquota Cumulativa"), edicaoEm(paginaPIS, "edtPISCumulativa", QString::fromUtf8("AlíquotaPISCumulativa")));
    fcofins->addRow(QStringLiteral("COFINS: CST Entradas"), edtCOFINS);
    fcofins->addRow(QString::fromUtf8("COFINS: CST Saídas"), edicaoEm(paginaPIS, "edtCSTCOFINS", QStringLiteral("CST_COFINS")));
    fcofins->addRow(QString::fromUtf8("COFINS: Alíquota Não Cumulativa"), edicaoEm(paginaPIS, "edtCOFINS", QStringLiteral("COFINS")));
    fcofins->addRow(QStringLiteral("COFINS: Aliquota Cumulativa"),
                    edicaoEm(paginaPIS, "edtCOFINSCumulativa", QString::fromUtf8("AlíquotaCOFINSCumulativa")));
    lp->addLayout(fpis);
    lp->addLayout(fcofins);
    pgcTributos->addTab(paginaPIS, QStringLiteral("PIS / COFINS"));
    auto *paginaIBS = new QWidget(pgcTributos);
    paginaIBS->setObjectName(QStringLiteral("tbsIBSCBS"));
    auto *fb = new QFormLayout(paginaIBS);
    fb->addRow(QString::fromUtf8("Classificação tributária"), edicaoEm(paginaIBS, "edtcClasstrib", QStringLiteral("cClassTrib")));
    // Inserted at 0, this page comes before the others although it is built last: IBS / CBS, ICMS,
    // IPI, PIS / COFINS. The next call names ICMS as the page on view, whatever the insertion did
    // to the current index.
    pgcTributos->insertTab(0, paginaIBS, QStringLiteral("IBS / CBS"));
    pgcTributos->setCurrentWidget(paginaICMS);
    // A page whose layout is not a box layout gives null here, and the placing is skipped.
    if (layout)
        layout->insertWidget(0, pgcTributos, 2);
    // The editor may have no such checkbox. The parameter is read once, at this point, and a
    // missing one gives the caption without stock movement.
    if (e.chkEntradaComoServico)
        e.chkEntradaComoServico->setText(
            pd::LegendaDaEntradaComoServico(ParametroDoProduto("EstoqueGenéricoNaContratação").trimmed() == u"S"));

    // MVA only for the CSTs that carry it, and never for assets and services
    TEdicaoProduto *editor = &e;
    // Leaving the CST both applies the MVA rule and chooses where the focus goes. The CST and the
    // type are read from the record, not from the edit's text.
    edtCodicms->OnExit.chain([editor, edtMVA](QObject *) {
        const bool mva = pd::MVAHabilitadoParaOProduto(TextoDe(editor->TabelaEdicao, QStringLiteral("CODICMS")),
                                                       TextoDe(editor->TabelaEdicao, QStringLiteral("Tipo")));
        // The edit has to be enabled before it is given the focus, because Qt does not focus a
        // disabled widget. When MVA does not apply, the focus goes to the grid of ICMS exceptions
        // if ICMS goes by state, otherwise to the rate of the own state.
        edtMVA->setEnabled(mva);
        if (mva)
            edtMVA->setFocus();
        else if (TGradeEdicao *g = editor->Grades.value(QStringLiteral("qryExcecaoICMS")); g && editor->ICMSPorEstados)
            g->setFocus();
        else if (auto *icms = editor->findChild<QWidget *>(QStringLiteral("edtICMS")))
            icms->setFocus();
    });
    // The same rule on a change of record, without moving the focus. Several fillers hook this
    // event on TabelaEdicao, so they chain their handlers.
    editor->TabelaEdicao.afterScroll.chain([editor, edtMVA](db::Dataset &d) {
        edtMVA->setEnabled(pd::MVAHabilitadoParaOProduto(TextoDe(d, QStringLiteral("CODICMS")), TextoDe(d, QStringLiteral("Tipo"))));
    });
    // the CST or the CSOSN, the other one's caption a link back
    QObject::connect(lblCSOSN, &QLabel::linkActivated, editor,
                     Protegido(editor, QStringLiteral("TEdicaoProduto::lblCSOSNClick"), [=] {
                         // Thrown before any widget is changed, so after the error the CST edit is
                         // still visible and the labels still match it.
                         if (TextoDe(editor->TabelaEdicao, QStringLiteral("CODICMS")).trimmed().isEmpty())
                             throw EErro(QString::fromUtf8("Você deve informar o CST antes de informar o CSOSN"));
                         // The caption of the visible control becomes plain text and the other one
                         // becomes the link. Changing one label without the other would leave no
                         // way back, or a link that leads to what is already shown.
                         lblCSOSN->setText(QStringLiteral("CSOSN"));
                         lblCodicms->setText(QString::fromUtf8("<a href=\"cst\">Código de tributação - CST</a>"));
                         edtCodicms->hide();
                         cbxCSOSN->show();
                     }));
    QObject::connect(lblCodicms, &QLabel::linkActivated, editor,
                     Protegido(editor, QStringLiteral("TEdicaoProduto::lblCodicmsClick"), [=] {
                         // The way back needs no condition, since a CST may be informed whether or
                         // not there is a CSOSN. Only visibility changes here; neither field is
                         // cleared.
                         lblCodicms->setText(QString::fromUtf8("Código de tributação - CST"));
                         lblCSOSN->setText(QStringLiteral("<a href=\"csosn\">CSOSN</a>"));
                         cbxCSOSN->hide();
                         edtCodicms->show();
                     }));
    // a product has either its ANVISA code or the reason it has none
    const auto aplicar = [editor, edtAnvisa, edtMotivo](const pd::TParANVISA &p) {
        // Both edits are set on every call, so each answer fully replaces the state left by the
        // previous one.
        edtMotivo->setEnabled(p.motivoHabilitado);
        edtAnvisa->setEnabled(p.codigoHabilitado);
        db::Dataset &d = editor->TabelaEdicao;
        const auto limpar = [&d](const char *campo) {
            db::Field *f = d.findField(QString::fromLatin1(campo));
            // Leaving before edit() matters: a field that is already null needs no change, and
            // merely tabbing through the edits must not put the record in edit mode.
            if (!f || f->isNull())
                return;
            // A field can be changed only while the dataset is in Edit or Insert. A record being
            // inserted stays in Insert; calling edit() is for one that is just being browsed.
            if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
                d.edit();
            f->clear();
        };
        if (p.limparMotivo)
            limpar("xMotivoIsencao");
        if (p.limparCodigo)
            limpar("cProdANVISA");
    };
    // Each edit asks its own rule with the value the record now holds, and the shared lambda
    // applies the answer to both edits.
    edtAnvisa->OnExit.chain([editor, aplicar](QObject *) { aplicar(pd::AoSairDoCodigoANVISA(TextoDe(editor->TabelaEdicao, QStringLiteral("cProdANVISA")))); });
    edtMotivo->OnExit.chain([editor, aplicar](QObject *) { aplicar(pd::AoSairDoMotivoANVISA(TextoDe(editor->TabelaEdicao, QStringLiteral("xMotivoIsencao")))); });
    // an exception from one state to another with its own ST rate asks for the destination's row
    editor->qryExcecaoICMS.afterOpen.chain([](db::Dataset &d) {
        // The field is looked for after the opening and skipped if the table lacks it. The handler
        // keeps a reference to the dataset, which is a member of the editor, and reads both states
        // from the current row when the rate changes.
        if (db::Field *st = d.findField(QString::fromUtf8("AlíquotaICMSST")))
            st->onChange.chain([&d](db::Field &) {
                // The answer is a text, and an empty one means there is nothing to say. The
                // message is shown without throwing, so the typed rate stays in the field.
                const QString m = pd::MensagemDaAliquotaST(TextoDe(d, QStringLiteral("UFOrigem")), TextoDe(d, QStringLiteral("UFDestino")), false);
                if (!m.isEmpty())
                    MensagemErro(m);
            });
    });
}

// Adds the retention controls of the services tab. The edits are bound to the product whether or
// not their box is shown, and the digit filter is also put on an edit that the editor made itself.
void PreencherServicos(TEdicaoProduto &e, QWidget &pagina)
{
    auto *layout = qobject_cast<QBoxLayout *>(pagina.layout());
    auto *retencao = new QGroupBox(QString::fromUtf8("Com retenção"), &pagina);
    retencao->setObjectName(QStringLiteral("pnlComRetencao"));
    auto *f = new QFormLayout(retencao);
    const auto edicao = [&e, retencao](const char *nome, const QString &campo) {
        return new TDBEdicao(retencao, QString::fromLatin1(nome), &e.dtsTabelaEdicao, campo);
    };
    f->addRow(QString::fromUtf8("Código de Tributação do Município (Com retenção)"), edicao("edtCTISSOutrasCidades", QStringLiteral("CTISSOutrasCidades")));
    f->addRow(QString::fromUtf8("Código do item (LC 116;2003) (Com retenção)"),
              edicao("edtItemListaServicoOutrasCidades", QString::fromUtf8("ItemListaServiçoOutrasCidades")));
    f->addRow(QString::fromUtf8("Código de tributação nacional do ISSQN (Com retenção)"),
              edicao("edtcTribNacComRetencao", QStringLiteral("cTribNacComRetencao")));
    auto *comRetencao = edicao("edtcTribMunComRetencao", QStringLiteral("cTribMunComRetencao"));
    comRetencao->setMaximumWidth(60);
    f->addRow(QString::fromUtf8("Cód. Compl. do Mun. (Com retenção)"), comRetencao);
    // Hides the whole box with its labels. The edits inside still exist, which is why comRetencao
    // can be given the digit filter further down.
    retencao->setVisible(PersonalizacaoCliente27());
    auto *sujeito = new TDBCaixaMarcacao(QString::fromUtf8("Sujeito à retenção dos tributos federais na fonte"), &pagina);
    sujeito->setObjectName(QStringLiteral("chkSujeitoRetencaoTFFonte"));
    sujeito->Ligar(&e.dtsTabelaEdicao, QStringLiteral("SujeitoRetencaoTFFonte"));
    // One of the four parameters at "S" enables the checkbox. They are read while the editor is
    // built, so a parameter changed afterwards counts from the next editor on.
    sujeito->setEnabled(pd::RetencaoHabilitada({ParametroDoProduto("RetemCSLLVenda"), ParametroDoProduto("RetemCOFINSVenda"),
                                                ParametroDoProduto("RetemPISVenda"), ParametroDoProduto("RetentorTributosContratacao")}));
    // Position 1 leaves the first widget of the tab where it is. The retention box then goes in at
    // 2, directly below this checkbox, so the two insertions must keep their order.
    if (layout)
        layout->insertWidget(1, sujeito);
    if (layout)
        layout->insertWidget(2, retencao);
    // three digits, stored without the mask's characters
    e.TabelaEdicao.afterOpen.chain([](db::Dataset &d) {
        for (const char *campo : {"cTribMun", "cTribMunComRetencao"})
            if (db::Field *f = d.findField(QString::fromLatin1(campo)))
                f->setEditMask(QStringLiteral("999;0;_"));
    });
    // One filter serves both edits and is a child of the editor, so it lives as long as they do.
    // The casts bring the two pointers to a common type for the list, and the edit made by the
    // editor may be null.
    auto *filtro = new TSoDigitos(&e);
    for (QWidget *c : {static_cast<QWidget *>(e.edtCTribMun), static_cast<QWidget *>(comRetencao)})
        if (c)
            c->installEventFilter(filtro);
}

// Prepares the grids of the whole editor, not those of one page, hence the unused page parameter.
// The order matters: the sources are opened first, because pesquisa skips a closed one; then the
// lookup fields are added to the details; and the visible columns are chosen for the grids after
// that, so that they can name those fields.
void AplicarColunasDasGrades(TEdicaoProduto &e, QWidget &)
{
    TApoioDasAbas &a = Apoio(e);
    if (!ModuloDados)
        return;
    Consulta(a.qryCadastros, ModuloDados->Geral, QStringLiteral("select NUMCAD, NOMECAD from CADASTRO"));
    Consulta(a.qryLocais, ModuloDados->Empresa, QStringLiteral("select LOCAL, DESCLOC from LOCAL"));
    Consulta(a.qryCores, ModuloDados->Empresa, QString::fromUtf8("select [Código], [Descrição] from COR order by [Descrição], [Código]"));
    Consulta(a.qryProdutos, ModuloDados->Empresa, QStringLiteral("select NUMREF, CODREF, IDENT from REF"));
    Consulta(a.qryCFOPsDeSaida, ModuloDados->Geral, QStringLiteral("select CODFIS, DESCCOD from CODFIS where NATUREZA = 'S'"));
    Consulta(a.qryProdutosAplicaveis, ModuloDados->Empresa,
             QString::fromUtf8("select IDENT, NUMREF from REF where [Aplicação] in ('4', '1') order by IDENT"));
    // Each query has its own try, so a table or column missing in one database costs only the
    // lookups that depend on it and not the remaining grids.
    for (db::Dataset *d : {&a.qryCadastros, &a.qryLocais, &a.qryCores, &a.qryProdutos, &a.qryCFOPsDeSaida, &a.qryProdutosAplicaveis})
        try {
            d->open();
        } catch (const std::exception &) {
        }
    const auto pesquisa = [&e](const char *detalhe, const char *nome, const char *chave, db::Dataset &origem, const char *chaveOrigem,
                               const char *resultado, int tamanho) {
        // Nothing is added when the editor lacks the detail or its source did not open. The grid
        // then works without the descriptive column.
        if (db::Dataset *d = e.Detalhe(QString::fromLatin1(detalhe)); d && origem.isActive())
            Pesquisa(*d, QString::fromUtf8(nome), QString::fromUtf8(chave), origem, QString::fromUtf8(chaveOrigem),
                     QString::fromUtf8(resultado), tamanho);
    };
    pesquisa("qryFornecedores", "descFornecedor", "FORNECEDOR", a.qryCadastros, "NUMCAD", "NOMECAD", 60);
    pesquisa("qryEstloc", "DESCLOC", "LOCAL", a.qryLocais, "LOCAL", "DESCLOC", 41);
    pesquisa("qryCorProd", "CorDescricao", "COR", a.qryCores, "Código", "Descrição", 50);
    // The component has two lookups on the same key and source, one for its code and one for its
    // name. Both follow Produto, so choosing a component fills the two columns together.
    pesquisa("qryComposicao", "CodrefComponente", "Produto", a.qryProdutos, "NUMREF", "CODREF", 20);
    pesquisa("qryComposicao", "IdentComponente", "Produto", a.qryProdutos, "NUMREF", "IDENT", 120);
    pesquisa("qryREFESP", "NOMECAD", "CLIENTE", a.qryCadastros, "NUMCAD", "NOMECAD", 60);
    pesquisa("qryProdutosAcabados", "Ident", "ProdutoAcabado", a.qryProdutosAplicaveis, "NUMREF", "IDENT", 120);
    pesquisa("qryProdutosAuxiliares", "Ident", "Auxiliar", a.qryProdutosAplicaveis, "NUMREF", "IDENT", 120);
    // a finished or auxiliary product is one of those the list offers
    for (const auto &[detalhe, coluna] : {std::pair{"qryProdutosAcabados", "ProdutoAcabado"}, std::pair{"qryProdutosAuxiliares", "Auxiliar"}}) {
        db::Dataset *d = e.Detalhe(QString::fromLatin1(detalhe));
        // Without the opened list there is nothing to check against, so the column gets no
        // validation at all.
        if (!d || !a.qryProdutosAplicaveis.isActive())
            continue;
        db::Dataset *lista = &a.qryProdutosAplicaveis;
        // The name is copied into the handler as a QString, because the handler runs long after
        // this loop has ended.
        const QString campo = QString::fromLatin1(coluna);
        d->afterOpen.chain([lista, campo](db::Dataset &x) {
            if (db::Field *f = x.findField(campo))
                f->onValidate.set([lista](db::Field &c) {
                    // The key is searched for itself: lookup gives the NUMREF found, or null when
                    // no row has it. With 10 and 12 in the list, 12 is accepted and 11 raises the
                    // error. A null value passes, so the column can be left or made empty.
                    if (!c.isNull() && lista->lookup(QStringLiteral("NUMREF"), c.value(), QStringLiteral("NUMREF")).isNull())
                        throw EErro(QString::fromUtf8("Valor informado no campo %1 não é permitido").arg(c.displayLabel()));
                });
        });
    }
    pesquisa("qryREFExcecoesCFOP", "DESCCOD", "CFOP", a.qryCFOPsDeSaida, "CODFIS", "DESCCOD", 60);
    // The fiscal grids take their columns as listed, and a grid that this editor does not have is
    // skipped.
    for (const pd::TGradeDoProduto &g : pd::GradesFiscaisDoProduto())
        if (TGradeEdicao *grade = e.Grades.value(QString::fromLatin1(g.dataset)))
            grade->setSelected(g.colunas);
    // the city of an ISS exception is chosen among the cities of the row's state, read again
    // whenever the cell is entered
    if (TGradeEdicao *iss = e.Grades.value(QStringLiteral("qryISSRefMunicipio"))) {
        // Only prepared here. The state depends on the grid's current row, so the query is opened
        // when the control receives the focus. The parameter's type is set explicitly since it has
        // no value yet.
        Consulta(a.qryCidades, ModuloDados->Geral, QString::fromUtf8("select Cidade from [Municípios] where UF = :UF order by Cidade"));
        a.qryCidades.paramByName(QStringLiteral("UF")).setType(db::FieldType::String);
        // The combo is a sibling of the grid and starts hidden; the grid shows it over the cell
        // being edited.
        auto *cidade = new TDBEdicaoPesquisa(iss->parentWidget());
        cidade->setObjectName(QStringLiteral("edtCidade"));
        cidade->hide();
        cidade->DefinirDataSource(e.FonteDoDetalhe(QStringLiteral("qryISSRefMunicipio")));
        cidade->DefinirDataField(QStringLiteral("Cidade"));
        cidade->LookupField = QStringLiteral("Cidade");
        // A column description is field, width and title separated by tabs: here the field Cidade,
        // 50 wide, under the title Cidade.
        cidade->Selected = {QStringLiteral("Cidade\t50\tCidade")};
        cidade->CanBeBlank = true;
        // The name in this entry has to equal the object name given above, as it is what links the
        // Cidade column to the combo.
        iss->setControlType({QStringLiteral("Cidade;CustomEdit;edtCidade;F")});
        class TAoEntrarNaCidade : public QObject {
        public:
            // The combo is both the parent and the watched object, so the filter disappears with
            // it. The editor and its support object are held by reference and outlive the combo.
            TAoEntrarNaCidade(QObject *dono, TEdicaoProduto &e, TApoioDasAbas &a, TDBEdicaoPesquisa *c) : QObject(dono), e_(e), a_(a), c_(c) {}
            bool eventFilter(QObject *o, QEvent *ev) override
            {
                if (ev->type() == QEvent::FocusIn)
                    ExecutarProtegido(&e_, QStringLiteral("TEdicaoProduto::edtCidadeEnter"), [this] {
                        // The query is closed before its parameter changes, and the lookup table
                        // is handed over again before the list is loaded, so the combo shows the
                        // cities of the new state. A row whose UF is "SP " asks for "SP"; an empty
                        // UF is passed as empty text.
                        a_.qryCidades.close();
                        a_.qryCidades.paramByName(QStringLiteral("UF")).setValue(TextoDe(e_.qryISSRefMunicipio, QStringLiteral("UF")).trimmed());
                        a_.qryCidades.open();
                        c_->DefinirLookupTable(&a_.qryCidades);
                        c_->CarregarLista();
                    });
                // The event is only observed: it goes on to the combo, which still receives its
                // focus normally.
                return QObject::eventFilter(o, ev);
            }
            TEdicaoProduto &e_;
            TApoioDasAbas &a_;
            TDBEdicaoPesquisa *c_;
        };
        cidade->installEventFilter(new TAoEntrarNaCidade(cidade, e, a, cidade));
    }
    for (const pd::TGradeDoProduto &g : pd::GradesDoProduto()) {
        TGradeEdicao *grade = e.Grades.value(QString::fromLatin1(g.dataset));
        // An editor without this grid simply skips its columns.
        if (!grade)
            continue;
        QStringList colunas = g.colunas;
        // The dataset names are C strings, so their contents are compared; == would compare
        // addresses.
        if (qstrcmp(g.dataset, "qryREFESP") == 0) {
            // the columns the company added to the specifications come first, headed by their names
            int posicao = 0;
            try {
                for (const db::ColumnInfo &c : db::Catalog(ModuloDados->Empresa).columns(QStringLiteral("REFESP"))) {
                    // These three columns are left out because they are the table's own keys and
                    // not additions by the company. The comparison ignores case, as databases
                    // differ in how they report names.
                    if (c.name.compare(u"NUMESP", Qt::CaseInsensitive) == 0 || c.name.compare(u"NUMREF", Qt::CaseInsensitive) == 0 ||
                        c.name.compare(u"CLIENTE", Qt::CaseInsensitive) == 0)
                        continue;
                    // The width is the defined size, or the precision for a column without a size,
                    // or 10 when both are zero. A text column PESO of size 30 gives PESO, 30,
                    // PESO; one with size 0 and precision 8 gets width 8.
                    const QString entrada = c.name + u'\t' + QString::number(c.definedSize > 0 ? c.definedSize : (c.precision > 0 ? c.precision : 10)) + u'\t' + c.name;
                    // The growing position puts the added columns ahead of the fixed ones and
                    // keeps them in catalogue order. Inserting at 0 each time would reverse them.
                    // If the catalogue cannot be read, the grid keeps its fixed columns.
                    colunas.insert(posicao++, entrada);
                }
            } catch (const std::exception &) {
            }
        }
        grade->setSelected(colunas);
    }
}

// Places the checkbox and, right below it, the panel with the designer. The panel's visibility has
// two sources: a click by the user and a change of record.
void PreencherDecoracao(TEdicaoProduto &e, QWidget &pagina)
{
    auto *layout = qobject_cast<QBoxLayout *>(pagina.layout());
    auto *chk = new TDBCaixaMarcacao(QString::fromUtf8("É peça de designer"), &pagina);
    chk->setObjectName(QStringLiteral("cbxPecaDesigner"));
    chk->Ligar(&e.dtsTabelaEdicao, QString::fromUtf8("PeçaDesigner"));
    auto *painel = new QWidget(&pagina);
    painel->setObjectName(QStringLiteral("pnlDesigner"));
    auto *f = new QFormLayout(painel);
    f->setContentsMargins(0, 0, 0, 0);
    f->addRow(QStringLiteral("Designer:"), new TDBEdicao(painel, QStringLiteral("edtDesigner"), &e.dtsTabelaEdicao, QStringLiteral("Designer")));
    if (layout) {
        layout->insertWidget(0, chk);
        layout->insertWidget(1, painel);
    }
    TEdicaoProduto *editor = &e;
    // unticking takes the designer away
    QObject::connect(chk, &QCheckBox::clicked, editor, Protegido(editor, QStringLiteral("TEdicaoProduto::cbxPecaDesignerMouseUp"), [editor, chk, painel] {
                         // clicked is emitted for user actions and not when the program sets the
                         // box, so loading a record with the box unticked never erases a designer.
                         painel->setVisible(chk->isChecked());
                         if (chk->isChecked())
                             return;
                         db::Dataset &d = editor->TabelaEdicao;
                         // A designer that is already null leaves the record as it is; otherwise
                         // the record is put in edit mode first if need be, since the field could
                         // not be cleared while browsing.
                         if (db::Field *f = d.findField(QStringLiteral("Designer")); f && !f->isNull()) {
                             if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
                                 d.edit();
                             f->clear();
                         }
                     }));
    editor->TabelaEdicao.afterScroll.chain([chk, painel](db::Dataset &d) {
        // On a new record the stored value decides, not the state of the checkbox, which may not
        // have been updated yet when this runs.
        painel->setVisible(TextoDe(d, QString::fromUtf8("PeçaDesigner")) == u"S");
        Q_UNUSED(chk);
    });
}

// Works in one of two ways, chosen once while the editor is built. If characteristics are defined
// for 'Produto', the inspector's lines come from them and are narrowed to the product's group.
// Otherwise each column of qryRefx after the key becomes a line. In both cases the values live in
// qryRefx.
void PreencherCamposExtras(TEdicaoProduto &e, QWidget &pagina)
{
    if (!e.UsarCamposExtras || !ModuloDados)
        return;
    auto *layout = qobject_cast<QBoxLayout *>(pagina.layout());
    auto *inspetor = new TInspetorDeDados(&pagina);
    inspetor->setObjectName(QStringLiteral("dtiRefx"));
    // The inspector and the label both start hidden, and the handlers below show what applies once
    // the data is known.
    inspetor->hide();
    auto *semCampos = new QLabel(QString::fromUtf8("Não existem campos extras para o grupo deste produto"), &pagina);
    semCampos->setObjectName(QStringLiteral("lblSemCamposExtras"));
    semCampos->hide();
    if (layout) {
        layout->addWidget(inspetor, 1);
        layout->addWidget(semCampos);
    }
    TEdicaoProduto *editor = &e;
    inspetor->DefinirDataSource(editor->FonteDoDetalhe(QStringLiteral("qryRefx")));
    TApoioDasAbas &a = Apoio(e);
    // The dataset belongs to the support object because the validation below keeps a reference to
    // it for as long as the editor is open.
    db::Dataset &carac = a.qryCaracteristicas;
    carac.setConnection(&ModuloDados->Empresa);
    carac.setLockType(db::LockType::ReadOnly);
    carac.setSql(QString::fromUtf8("select * from [Características] where idTabela = 'Produto' order by ordem"));
    bool temCaracteristicas = false;
    // A table that is missing or cannot be read counts as having no characteristics, so the editor
    // falls back to the plain columns.
    try {
        carac.open();
        temCaracteristicas = !carac.isEmpty();
    } catch (const std::exception &) {
    }
    db::Dataset &refx = editor->qryRefx;
    if (!temCaracteristicas) {
        refx.afterOpen.chain([inspetor](db::Dataset &d) {
            // The key links the row to the product and is not for the user to see or type.
            if (db::Field *n = d.findField(QStringLiteral("NUMREFX")))
                n->setVisible(false);
            // This handler runs on every opening, so the old lines go first; without that they
            // would be repeated for each product read.
            inspetor->clear();
            // only the key: no extra field, nothing shown
            if (d.fieldCount() < 2) {
                inspetor->hide();
                return;
            }
            // Starts at 1 because field 0 is the key. With NUMREFX, ALTURA and PESO the inspector
            // gets two lines, ALTURA and PESO, each captioned with its own field name.
            for (int i = 1; i < d.fieldCount(); ++i)
                inspetor->AdicionarLinha(d.field(i).fieldName(), d.field(i).fieldName());
            inspetor->show();
            inspetor->MostrarValores();
        });
    } else {
        TAgregarCampos::TOpcoes opcoes;
        // The checks receive the characteristics, the product's table and the extra row together,
        // so they run against the record being edited.
        opcoes.Validacao = [editor, &carac](db::Field &campo) {
            TAgregarCampos::ValidarCaracteristica(campo, carac, editor->TabelaEdicao, QStringLiteral("Produto"), &editor->qryRefx,
                                                  QStringLiteral("Produto"));
        };
        // Runs before the handlers below are hooked, since those rely on the lines already being
        // in the inspector.
        TAgregarCampos::AgregarCaracteristicasNoInspector(carac, refx, *inspetor, opcoes);
        // Shows the lines of the product's group and uses the number shown to decide on the label.
        // The label needs a group that is filled and has no lines; a product still without a group
        // shows no such notice.
        const auto mostrar = [editor, inspetor, semCampos] {
            const QString grupo = TextoDe(editor->TabelaEdicao, QStringLiteral("TIPREF"));
            const int n = pd::MostrarCaracteristicasDoGrupo(*inspetor, ModuloDados->Empresa, grupo);
            semCampos->setVisible(!grupo.trimmed().isEmpty() && n == 0);
        };
        editor->TabelaEdicao.afterScroll.chain([mostrar](db::Dataset &) { mostrar(); });
        if (editor->edtTipref)
            QObject::connect(editor->edtTipref, &QLineEdit::textChanged, editor, [editor, mostrar] {
                // A change of group refreshes the lines at once, without waiting for another
                // record. The call goes through the protected runner because it queries the
                // database from a Qt signal.
                ExecutarProtegido(editor, QStringLiteral("TEdicaoProduto::edtTiprefChange"), mostrar);
            });
        refx.afterOpen.chain([inspetor](db::Dataset &d) {
            if (db::Field *n = d.findField(QStringLiteral("NUMREFX")))
                n->setVisible(false);
            // The lines are fixed in this mode, so an opening only refreshes their values.
            inspetor->MostrarValores();
        });
    }
    // entering the inspector makes the product's row, so it is saved with the product
    class TAoEntrar : public QObject {
    public:
        TAoEntrar(QObject *dono, db::Dataset &d) : QObject(dono), d_(d) {}
        bool eventFilter(QObject *o, QEvent *ev) override
        {
            // Only a row at rest is touched: an empty dataset gets a new row, an existing row goes
            // into edit. If it is already in Edit or Insert nothing happens, so coming back to the
            // inspector does not append a second row.
            if (ev->type() == QEvent::FocusIn && d_.isActive() && d_.state() == db::DatasetState::Browse)
                d_.isEmpty() ? d_.append() : d_.edit();
            return QObject::eventFilter(o, ev);
        }
        db::Dataset &d_;
    };
    inspetor->installEventFilter(new TAoEntrar(inspetor, refx));
}

// Gives the tyre columns combos whose options are the values already used by products, with no
// table of their own. A new value therefore becomes an option only after a product holding it has
// been saved, and much of the code below serves to read the lists again at that moment.
void PreencherPneu(TEdicaoProduto &e, QWidget &pagina)
{
    if (!ModuloDados)
        return;
    // The editor's own form layout is reused if the page has one, so these rows go below the
    // existing ones.
    auto *f = qobject_cast<QFormLayout *>(pagina.layout());
    if (!f)
        f = new QFormLayout(&pagina);
    TApoioDasAbas &a = Apoio(e);
    TEdicaoProduto *editor = &e;
    // the window's lines in "Opções" say which lists take new values; closing a list and
    // rewriting its values in every product are for who may change the parameters
    auto *menu = new TMenuOpcoesDoCampo(editor, editor->objectName(), QStringLiteral("TEdicaoProduto"));
    menu->setObjectName(QStringLiteral("MenuOpcoesDoPneu"));
    menu->PodeAlterar = OperadorPodeAlterarParametros;
    menu->Tabela = QStringLiteral("Ref");
    QList<TDBEdicaoPesquisa *> combos;
    // Leads from a combo to the dataset behind it. The callbacks below copy this hash, because
    // they run long after this call has ended.
    QHash<TDBEdicaoPesquisa *, db::Dataset *> listas;
    const std::pair<const char *, const char *> colunas[] = {
        {"MARCA", "Marca"}, {"Dimensão", "Dimensão"}, {"Construção", "Construção"}, {"Modelo", "Modelo"}};
    // Parallel to colunas: entry n is the object name for column n, so both lists must keep the
    // same order and length.
    static const char *const nomes[] = {"cbxMarca", "cbxDimensao", "cbxConstrucao", "cbxModelo"};
    int n = 0;
    for (const auto &[coluna, legenda] : colunas) {
        const QString c = QString::fromUtf8(coluna);
        // mid(3) drops the "cbx", so cbxMarca gives qryListaMarca. The vector holds pointers so
        // that each dataset keeps its address while the vector grows; the combos and the hash
        // depend on those addresses.
        auto &lista = a.listasDoPneu.emplace_back(std::make_unique<db::Dataset>(QStringLiteral("qryLista") + QString::fromLatin1(nomes[n]).mid(3)));
        Consulta(*lista, ModuloDados->Empresa, QStringLiteral("select distinct [%1] from REF where [%1] is not null order by 1").arg(c));
        try {
            lista->open();
        } catch (const std::exception &) {
            // A column that cannot be read gets no combo, but its name is still consumed. If MARCA
            // fails, n goes to 1 and Dimensão is still named cbxDimensao; without this step it
            // would take cbxMarca.
            ++n;
            continue;
        }
        auto *combo = new TDBEdicaoPesquisa(&pagina);
        combo->setObjectName(QString::fromLatin1(nomes[n++]));
        combo->DefinirDataSource(&editor->dtsTabelaEdicao);
        combo->DefinirDataField(c);
        combo->DefinirLookupTable(lista.get());
        combo->LookupField = c;
        // Field, width 20 and title, separated by tabs. The title comes from the caption and may
        // differ from the column name, as MARCA and Marca do.
        combo->Selected = {c + QStringLiteral("\t20\t") + QString::fromUtf8(legenda)};
        combo->CanBeBlank = true;
        f->addRow(QString::fromUtf8(legenda), combo);
        combos << combo;
        listas.insert(combo, lista.get());
    }
    f->addRow(QString::fromUtf8("Perímetro (mm)"), new TDBEdicao(&pagina, QStringLiteral("edtPerimetro"), &editor->dtsTabelaEdicao, QString::fromUtf8("Perímetro")));
    f->addRow(QStringLiteral("Lonas"), new TDBEdicao(&pagina, QStringLiteral("edtLonas"), &editor->dtsTabelaEdicao, QStringLiteral("Lonas")));
    // The query has to be run again to see new values, and the combo loaded again to show them.
    // Doing only the first would leave the old options on screen.
    const auto reabrir = [](db::Dataset *lista, TDBEdicaoPesquisa *combo) {
        lista->close();
        lista->open();
        combo->CarregarLista();
    };
    menu->DepoisDeEditar = [listas, reabrir](TDBEdicaoPesquisa *combo) {
        // A combo that is not in the hash gives null and is ignored.
        if (db::Dataset *l = listas.value(combo))
            reabrir(l, combo);
    };
    // The options are read before the combos are attached, so the menu already knows them when it
    // is linked to the combos.
    menu->Opcoes.Ler();
    TApoioDasAbas *apoio = &a;
    menu->Ligar(combos, [apoio, listas](TDBEdicaoPesquisa *combo) {
        // The list is only marked. Its query reads the stored products, and the new value is still
        // in the unsaved record, so reading the list now would not find it.
        if (db::Dataset *l = listas.value(combo))
            apoio->marcadas << qMakePair(l, combo);
    });
    // after a save (the record read again) a new value becomes an option of its list
    editor->TabelaEdicao.afterOpen.chain([apoio, reabrir](db::Dataset &) {
        // as_const keeps the loop from detaching the shared list. Without marked lists, opening a
        // product costs no extra query.
        for (const auto &[lista, combo] : std::as_const(apoio->marcadas))
            reabrir(lista, combo);
        // Emptied once the lists are up to date; otherwise each later opening would run the same
        // queries again.
        apoio->marcadas.clear();
    });
}

// Adds two general fields and three boxes, of which at most one is visible, according to the
// product's input type. The production field has an edit in two of the boxes, both bound to the
// same column.
void PreencherObras(TEdicaoProduto &e, QWidget &pagina)
{
    // As on the tyre page, the editor's form layout is reused when there is one.
    auto *f = qobject_cast<QFormLayout *>(pagina.layout());
    if (!f)
        f = new QFormLayout(&pagina);
    const auto edicao = [&e](QWidget *pai, const char *nome, const QString &campo) {
        return new TDBEdicao(pai, QString::fromLatin1(nome), &e.dtsTabelaEdicao, campo);
    };
    f->addRow(QStringLiteral("Despesa:"), edicao(&pagina, "edtClassDespesas", QStringLiteral("ClassDespesas")));
    f->addRow(QStringLiteral("Data:"), edicao(&pagina, "edtDatAltExt", QStringLiteral("DATALTEXT")));
    // one group box per input type, shown for its own type only
    auto *equipamento = new QGroupBox(QStringLiteral("Equipamento"), &pagina);
    equipamento->setObjectName(QStringLiteral("grpEquipamento"));
    auto *fe = new QFormLayout(equipamento);
    fe->addRow(QStringLiteral("Custo operacional improdutivo:"), edicao(equipamento, "edtCustoOpImprodutivo", QStringLiteral("CustoOpImprodutivo")));
    fe->addRow(QString::fromUtf8("Depreciação mensal em reais:"), edicao(equipamento, "edtDepreciacao", QString::fromUtf8("Depreciação")));
    auto *lblProducao = new QLabel(QString::fromUtf8("Produção mensal em"), equipamento);
    lblProducao->setObjectName(QStringLiteral("lblProducaoEquipamento"));
    fe->addRow(lblProducao, edicao(equipamento, "edtProducaoEquipamento", QString::fromUtf8("Produção")));
    auto *maoDeObra = new QGroupBox(QString::fromUtf8("Mão de obra"), &pagina);
    maoDeObra->setObjectName(QStringLiteral("grpMaoDeObra"));
    auto *fm = new QFormLayout(maoDeObra);
    auto *lblProducaoMO = new QLabel(QString::fromUtf8("Produção mensal em"), maoDeObra);
    lblProducaoMO->setObjectName(QStringLiteral("lblProducaoMaoDeObra"));
    // Bound to Produção like the edit in the equipment box. The boxes exclude each other, so the
    // user sees one of the two and the stored value is the same.
    fm->addRow(lblProducaoMO, edicao(maoDeObra, "edtProducaoMaoDeObra", QString::fromUtf8("Produção")));
    fm->addRow(QStringLiteral("Tabela de encargos socias"), edicao(maoDeObra, "edtEncargoSocialObra", QStringLiteral("EncargoSocialObra")));
    auto *diversos = new QGroupBox(QStringLiteral("Diversos"), &pagina);
    diversos->setObjectName(QStringLiteral("grpDiversos"));
    auto *fd = new QFormLayout(diversos);
    fd->addRow(QStringLiteral("Serviço auxiliar"), edicao(diversos, "edtServico", QString::fromUtf8("Serviço")));
    f->addRow(equipamento);
    f->addRow(maoDeObra);
    f->addRow(diversos);
    TEdicaoProduto *editor = &e;
    // Reads the record each time and sets all three boxes, so a change of type also hides the
    // former box. A blank or unknown type matches none and leaves all three hidden.
    const auto mostrar = [editor, equipamento, maoDeObra, diversos, lblProducao, lblProducaoMO] {
        const QString tipo = TextoDe(editor->TabelaEdicao, QStringLiteral("TipoInsumo")).trimmed();
        equipamento->setVisible(tipo == u"Equipamento");
        maoDeObra->setVisible(tipo == QString::fromUtf8("Mão de obra"));
        diversos->setVisible(tipo == u"Diversos");
        // the production is counted in the product's unit
        const QString unidade = TextoDe(editor->TabelaEdicao, QStringLiteral("UNIDADE")).trimmed();
        // Both labels are written, whichever box is visible. A unit "h" gives "Produção mensal em
        // h".
        for (QLabel *l : {lblProducao, lblProducaoMO})
            l->setText(QString::fromUtf8("Produção mensal em ") + unidade);
    };
    editor->TabelaEdicao.afterScroll.chain([mostrar](db::Dataset &) { mostrar(); });
    editor->TabelaEdicao.afterOpen.chain([mostrar](db::Dataset &d) {
        // Following the fields themselves makes the boxes and labels react while the user edits,
        // not just when the record changes. A field missing from the table is skipped.
        for (const char *campo : {"TipoInsumo", "UNIDADE", "Serviço"})
            if (db::Field *c = d.findField(QString::fromUtf8(campo)))
                c->onChange.chain([mostrar](db::Field &) { mostrar(); });
        // Brings the boxes in line right after the opening, once the handlers are in place.
        mostrar();
    });
}

// Adds two buttons to the asset tab, for the posting rule and for the depreciation rates. Both
// work on the asset's row in qryBens and do nothing when there is no such row.
void PreencherBem(TEdicaoProduto &e, QWidget &pagina)
{
    auto *layout = qobject_cast<QBoxLayout *>(pagina.layout());
    auto *botao = new QPushButton(QString::fromUtf8("Contabilização..."), &pagina);
    botao->setObjectName(QStringLiteral("btnContabilizacao"));
    // The two buttons go in at 1 and then at 2, which puts them one below the other after the
    // first widget of the tab.
    if (layout)
        layout->insertWidget(1, botao);
    TEdicaoProduto *editor = &e;
    // the asset's posting rule, edited in the accounting engine's dialog
    QObject::connect(botao, &QPushButton::clicked, editor,
                     Protegido(editor, QStringLiteral("TEdicaoProduto::edtContabilizacaoButtonClick"), [editor] {
                         db::Dataset &bens = editor->qryBens;
                         db::Field *regra = bens.isActive() ? bens.findField(QString::fromUtf8("Contabilização")) : nullptr;
                         // A row being inserted counts as an asset even if the dataset still
                         // reports itself empty. With neither a stored row nor an insertion there
                         // is no rule to edit.
                         if (!regra || (bens.isEmpty() && bens.state() != db::DatasetState::Insert))
                             return;
                         // The dialog receives the field itself and works on the current row of
                         // qryBens, which is why that row is checked first.
                         EditarRegraDeContabilizacao(*regra, RegraDoHost("TEdicaoProduto"), editor);
                     }));
    // the depreciation rates by validity, kept with the asset and saved with the product
    auto *taxas = new QPushButton(QString::fromUtf8("Taxa de depreciação..."), &pagina);
    taxas->setObjectName(QStringLiteral("btnTaxadep"));
    if (layout)
        layout->insertWidget(2, taxas);
    QObject::connect(taxas, &QPushButton::clicked, editor,
                     Protegido(editor, QStringLiteral("TEdicaoProduto::edtTaxadepButtonClick"), [editor] {
                         db::Dataset &bens = editor->qryBens;
                         // The same condition as for the posting rule: an open dataset with a row,
                         // stored or being inserted.
                         if (!bens.isActive() || (bens.isEmpty() && bens.state() != db::DatasetState::Insert))
                             return;
                         // the rates hang on the asset's number: a new asset is posted first, so it has one
                         if (bens.state() == db::DatasetState::Insert || bens.state() == db::DatasetState::Edit)
                             bens.post();
                         // Opened only after the asset has been posted, so the asset's number
                         // exists by then. If it is already open it is left alone, which keeps
                         // rates entered earlier and not yet saved.
                         if (!editor->qryTxDepBem.isActive())
                             editor->qryTxDepBem.open();
                         // A local object is enough, because the modal call returns only when the
                         // window has been closed.
                         TEdicaoBensTaxas janela(editor, editor->qryTxDepBem);
                         ui::runModal(&janela);
                     }));
}

// Adds a panel with the fiscal base, the commission and the maximum discount. The three are
// grouped in one widget, so the tab's layout receives a single item.
void PreencherComplemento(TEdicaoProduto &e, QWidget &pagina)
{
    auto *layout = qobject_cast<QBoxLayout *>(pagina.layout());
    auto *caixa = new QWidget(&pagina);
    caixa->setObjectName(QStringLiteral("pnlComplementoGeral"));
    auto *f = new QFormLayout(caixa);
    f->setContentsMargins(0, 0, 0, 0);
    auto *base = new TDBListaDeValores(caixa);
    base->setObjectName(QStringLiteral("cbxBaseFiscal"));
    {
        QStringList valores;
        // Treated like the origin list in PreencherTributos: quotes and outer spaces are removed
        // and the values joined by semicolons, with an empty list when the dictionary has no
        // entry.
        if (const TInfoCampoDicionario *info = ObterInfoCampo(QStringLiteral("BASEFISCAL"), QStringLiteral("REF")))
            for (QString v : ListaDeValoresDoCampo(info->ValoresAssumidos).value_or(QStringList()))
                valores << v.remove(u'"').trimmed();
        base->Ligar(&e.dtsTabelaEdicao, QStringLiteral("BASEFISCAL"), valores.join(u';'));
    }
    f->addRow(QStringLiteral("Base fiscal do custo médio"), base);
    f->addRow(QString::fromUtf8("Comissão (%)"), new TDBEdicao(caixa, QStringLiteral("edtPercCom"), &e.dtsTabelaEdicao, QStringLiteral("PERCCOM")));
    f->addRow(QStringLiteral("Desconto máximo"), new TDBEdicao(caixa, QStringLiteral("edtPercentualMaximoDeDesconto"), &e.dtsTabelaEdicao,
                                                               QStringLiteral("PercentualMaximoDeDesconto")));
    // Position 1 leaves the tab's first widget on top; the additional fields, whose filler is
    // registered after this one, append theirs at the end.
    if (layout)
        layout->insertWidget(1, caixa);
}

}

namespace pd {

// Can be called repeatedly, for example before each editor is built: the fillers are registered
// once per generation, so no tab gets its controls twice.
void RegistrarAbasDoProduto()
{
    // -1 matches no generation, as the counter starts at 0, so the first call registers. A second
    // call finds 0 equal to 0 and returns. After a clearing the counter is 1 and the next call
    // registers again.
    static int registradas = -1;
    if (registradas == GeracaoDasAbasDoProduto())
        return;
    // Noted before the registrations. From here on, only a clearing of the registry lets the calls
    // below run again.
    registradas = GeracaoDasAbasDoProduto();
    // A caption must equal one of AbasDoProduto exactly, accents included, or the registry refuses
    // it and the filler does not run. This filler goes under "Principal" although it configures
    // the grids of other tabs as well.
    RegistrarAbaDoProduto(QStringLiteral("Principal"), AplicarColunasDasGrades);
    RegistrarAbaDoProduto(QStringLiteral("Tributos"), PreencherTributos);
    RegistrarAbaDoProduto(QString::fromUtf8("Tributos (Serviços)"), PreencherServicos);
    RegistrarAbaDoProduto(QString::fromUtf8("Decoração"), PreencherDecoracao);
    // The same tab may have several fillers, and the registry keeps them in this order: the
    // general panel first, then the additional fields below it.
    RegistrarAbaDoProduto(QStringLiteral("Complemento"), PreencherComplemento);
    RegistrarAbaDoProduto(QStringLiteral("Complemento"), PreencherCamposExtras);
    RegistrarAbaDoProduto(QStringLiteral("Bem"), PreencherBem);
    RegistrarAbaDoProduto(QStringLiteral("Pneu"), PreencherPneu);
    RegistrarAbaDoProduto(QStringLiteral("Obras"), PreencherObras);
}

}
