/*
 * Edits one item of a service order in a frame whose controls are bound to a single data source.
 * The constructor only prepares the queries and builds the widgets; Associar then takes the order
 * and item datasets, opens the lookups and does the first fill, so nothing shows an item before
 * it. From there each change of row or field comes through dtsItOSInternaSMDataChange, which
 * adjusts dependent fields, picks the mode and ends in AtualizarControles, where panels are shown,
 * hidden or enabled. Two flags hold this together: pronto_ keeps handlers quiet while Associar
 * works, and atualizando_ stops the fields written by the handler from starting it again.
 */
#include "fleet/execucao/OSItemGenerico.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "fleet/Veiculo.h"
#include "fleet/os/OrdemDeServico.h"
#include "fleet/verificacoes/VerificacoesDoItem.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// These texts are both the entries of edtModo and the values the mode is compared by, so entry and
// comparison must go on using the same constant.
const QString kGenerica = QString::fromUtf8("genérica");
const QString kEmCompartimento = QStringLiteral("em compartimento");
const QString kEmSubconjunto = QStringLiteral("em subconjunto");
const QString kEmPneu = QStringLiteral("em pneu");

// Writes a number with up to 15 significant digits, a decimal comma and no thousands separator:
// 1234.5 gives "1234,5", and 0.25 gives "0,25" with no trailing zeros.
QString numeroDoItemGeral(double v)
{
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', 15);
}

// The object name is not decoration: Associar and MostrarPaineisDoServico find labels that have no
// member of their own through findChild, so renaming one here leaves those lookups with a null
// pointer.
QLabel *rotuloDoItem(QWidget *pai, const QString &texto, const char *nome)
{
    auto *r = new QLabel(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    return r;
}

// The checks box: its button opens the checks dialog, never a list of its own.
class TCaixaDeVerificacoes : public QComboBox {
public:
    using QComboBox::QComboBox;
    // While this is empty, a click on the box does nothing, because showPopup does not call the
    // base class.
    std::function<void()> AoAbrir;
    void showPopup() override
    {
        if (AoAbrir)
            AoAbrir();
    }
};

// The parent widget owns the box. The field name is read as UTF-8, so an accented column name can
// be passed as a plain literal.
TDBEdicao *edicaoDoItem(QWidget *pai, const char *nome, db::DataSource *fonte, const char *campo, bool somenteLeitura = false)
{
    auto *e = new TDBEdicao(pai, QString::fromLatin1(nome), fonte, QString::fromUtf8(campo));
    if (somenteLeitura)
        e->DefinirSomenteLeitura(true);
    return e;
}

}

// Gives the colour as six hex digits in blue, green, red order, which is why VERMELHO is "0000FF"
// and AZUL is "FF0000". Callers turn it into a number in base 16 and hand it to CorDaTela; reading
// it as a web colour would swap red and blue.
QString CorDaClassificacaoEmHexa(const QString &nome)
{
    static const QList<QPair<QString, QString>> cores = {
        {QStringLiteral("VERDE"), QStringLiteral("00FF00")},         {QStringLiteral("VERMELHO"), QStringLiteral("0000FF")},
        {QStringLiteral("AZUL"), QStringLiteral("FF0000")},          {QStringLiteral("AMARELO"), QStringLiteral("00FFFF")},
        {QStringLiteral("VERDE-AMARELO"), QStringLiteral("008080")}, {QStringLiteral("LARANJA"), QStringLiteral("00A5FF")},
    };
    // Blanks around the name and its case do not matter: " verde " finds VERDE.
    const QString n = nome.trimmed().toUpper();
    for (const auto &[chave, cor] : cores)
        if (chave == n)
            return cor;
    // A name outside the table comes out black and not as an error, so a service may use
    // classifications that have no colour here.
    return QStringLiteral("000000");
}

// Turns the service's list of classifications into "name=colour" entries. With VERDE, "VERDE
// ESCURO" as input, the comma closes the first name, the blank after it adds nothing, and the
// quoted part stays whole: the result is VERDE=00FF00 and VERDE ESCURO=000000.
QStringList PreencherClassificacoes(const QString &resultado)
{
    // commas and blanks separate the names; a name in double quotes keeps its blanks
    QStringList nomes;
    QString atual;
    bool aspas = false;
    // Empty names are dropped, so a comma followed by a blank, or several separators in a row,
    // give no empty entry.
    const auto fechar = [&] {
        if (!atual.isEmpty())
            nomes << atual;
        atual.clear();
    };
    for (const QChar c : resultado) {
        // Only the closing quote ends a name. The opening one leaves what was already gathered in
        // place, so AB"C D" becomes the single name ABC D.
        if (c == u'"') {
            aspas = !aspas;
            if (!aspas)
                fechar();
        } else if (!aspas && (c == u',' || c.isSpace())) {
            fechar();
        } else {
            atual += c;
        }
    }
    // The last name usually has no separator after it; without this call it would be lost. A quote
    // left open is closed here too.
    fechar();
    QStringList itens;
    for (const QString &n : nomes)
        itens << n + u'=' + CorDaClassificacaoEmHexa(n);
    return itens;
}

// Builds everything without reading the database: the queries get their text but stay closed, and
// the controls point at a data source that has no dataset until Associar. The signals are
// connected at the end because filling edtModo already emits currentTextChanged, and its handler
// touches panels created further down.
TOSItemGenerico::TOSItemGenerico(QWidget *dono) : QFrame(dono)
{
    setObjectName(QStringLiteral("OSItemGenerico"));
    setFrameShape(QFrame::NoFrame);
    setMinimumSize(480, 300);
    // These six are lookups, never written through. Without ModuloDados the frame can still be
    // built, but the queries are given no connection.
    for (db::Dataset *d : {&qryCompartSM, &qrySubconjSM, &qryTabser, &qrySeqMan, &qryIntMan, &qryGrupoServ}) {
        d->setLockType(db::LockType::ReadOnly);
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    }
    // The compartments offered are those registered for the model of the equipment, found through
    // its prefix.
    qryCompartSM.setSql(QStringLiteral("select c.DESCRICAO, c.CODIGO from COMPARTSM c where c.CODIGO in (select m.Compartimento from COMPARTMOD m "
                                       "where m.MODELO = (select e.MODELO from EQUIPSM e where e.PREFIXO = :EQUIPAMENTO)) order by c.DESCRICAO"));
    qrySubconjSM.setSql(QStringLiteral("select COMPARTSM.DESCRICAO, SUBCONJSM.CODIGO, SUBCONJSM.COMPARTIMENTO, SUBCONJSM.id_subconj from SUBCONJSM "
                                       "inner join COMPARTSM on COMPARTSM.CODIGO = SUBCONJSM.COMPARTIMENTO where SUBCONJSM.EQUIPAMENTO = :EQUIPAMENTO "
                                       "order by COMPARTSM.DESCRICAO"));
    // an item without a group (a generated one) finds its service among every active one
    qryTabser.setSql(QStringLiteral("select * from TABSER where (coalesce(:GrupoServ, '') = '' or GrupoServ = :GrupoServ) "
                                    "and COALESCE(INATIVO,'N') = 'N' order by DESCRICAO"));
    // The equipment leads to its model and the model to the name of a maintenance sequence, whose
    // intervals, in ascending order, become the choices of cbxSequencia.
    qrySeqMan.setSql(QString::fromUtf8("select s.Intervalo from SeqMan s where s.Nome = (select m.Seqüência from MODELOSM m inner join EQUIPSM e "
                                       "on e.MODELO = m.CODIGO where e.PREFIXO = :EQUIPAMENTO) order by s.Intervalo"));
    // Besides filling the list of interventions, this query is searched by Ordem later: its
    // Compartimento column tells whether an intervention is tied to a compartment.
    qryIntMan.setSql(QString::fromUtf8("select Descrição, Tipo, Compartimento, Ordem from IntMan order by Descrição"));
    qryGrupoServ.setSql(QStringLiteral("select CODIGO, DESCRICAO from GrupoServ order by DESCRICAO"));

    // All bound controls share this one source, so changing its dataset in Associar, or dropping
    // it in the destructor, reaches them together.
    db::DataSource *fonte = &dtsItOSInternaSM;
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    pnlCabecalho = new QWidget(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *cab = new QGridLayout(pnlCabecalho);
    cab->setContentsMargins(0, 0, 0, 0);
    cab->addWidget(rotuloDoItem(pnlCabecalho, QString::fromUtf8("Item:"), "lblRotuloItem"), 0, 0);
    lblItem = rotuloDoItem(pnlCabecalho, {}, "lblItem");
    QFont negrito = lblItem->font();
    negrito.setBold(true);
    lblItem->setFont(negrito);
    auto *item = new QHBoxLayout;
    item->addWidget(lblItem);
    item->addWidget(rotuloDoItem(pnlCabecalho, QStringLiteral("/"), "lblBarra"));
    lblTotal = rotuloDoItem(pnlCabecalho, QStringLiteral("0"), "lblTotal");
    item->addWidget(lblTotal);
    item->addStretch(1);
    cab->addLayout(item, 0, 1);
    lblTipoItemOS = rotuloDoItem(pnlCabecalho, QString::fromUtf8("Descrição:"), "lblTipoItemOS");
    cab->addWidget(lblTipoItemOS, 1, 0);
    cbxTipoItemOS = new TwwDBComboBox(pnlCabecalho);
    cbxTipoItemOS->setObjectName(QStringLiteral("cbxTipoItemOS"));
    cbxTipoItemOS->DefinirDataSource(fonte);
    cbxTipoItemOS->DefinirDataField(QStringLiteral("TIPOITEMOS"));
    cbxTipo = new TwwDBComboBox(pnlCabecalho);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    // Each entry is the text to show, a tab and the code of the field. TIPO therefore holds "P" or
    // "C", the values the rest of the code compares with.
    cbxTipo->DefinirItens({DescricaoDoTipoDoItem(QStringLiteral("P")) + QStringLiteral("\tP"),
                           DescricaoDoTipoDoItem(QStringLiteral("C")) + QStringLiteral("\tC")});
    cbxTipo->DefinirDataSource(fonte);
    cbxTipo->DefinirDataField(QStringLiteral("TIPO"));
    edtModo = new QComboBox(pnlCabecalho);
    edtModo->setObjectName(QStringLiteral("edtModo"));
    // The tyre mode is not offered for choice; DefinirModo adds it when an item that already has a
    // tyre is shown.
    edtModo->addItems({kGenerica, kEmCompartimento, kEmSubconjunto});
    auto *tipos = new QHBoxLayout;
    tipos->addWidget(cbxTipoItemOS, 2);
    tipos->addWidget(cbxTipo, 1);
    tipos->addWidget(edtModo, 1);
    cab->addLayout(tipos, 1, 1);
    raiz->addWidget(pnlCabecalho);

    // the three panels of the mode share one place
    auto *modos = new QWidget(this);
    auto *modosLayout = new QHBoxLayout(modos);
    modosLayout->setContentsMargins(0, 0, 0, 0);
    pnlCompartimento = new QWidget(modos);
    pnlCompartimento->setObjectName(QStringLiteral("pnlCompartimento"));
    auto *pc = new QHBoxLayout(pnlCompartimento);
    pc->setContentsMargins(0, 0, 0, 0);
    pc->addWidget(rotuloDoItem(pnlCompartimento, QStringLiteral("Compartimento"), "lblCompartimento"));
    edtCompartimento = edicaoDoItem(pnlCompartimento, "edtCompartimento", fonte, "COMPARTIMENTO");
    pc->addWidget(edtCompartimento, 1);
    pnlSubconjunto = new QWidget(modos);
    pnlSubconjunto->setObjectName(QStringLiteral("pnlSubconjunto"));
    auto *ps = new QHBoxLayout(pnlSubconjunto);
    ps->setContentsMargins(0, 0, 0, 0);
    ps->addWidget(rotuloDoItem(pnlSubconjunto, QStringLiteral("Subconjunto"), "lblSubconjunto"));
    edtSubconjunto = edicaoDoItem(pnlSubconjunto, "edtSubconjunto", fonte, "SUBCONJUNTO");
    ps->addWidget(edtSubconjunto, 1);
    pnlPneu = new QWidget(modos);
    pnlPneu->setObjectName(QStringLiteral("pnlPneu"));
    auto *pp = new QHBoxLayout(pnlPneu);
    pp->setContentsMargins(0, 0, 0, 0);
    pp->addWidget(rotuloDoItem(pnlPneu, QStringLiteral("Pneu"), "lblPneu"));
    pp->addWidget(edicaoDoItem(pnlPneu, "edtPneu", fonte, "Pneu", true), 1);
    for (QWidget *w : {pnlCompartimento, pnlSubconjunto, pnlPneu})
        modosLayout->addWidget(w);
    raiz->addWidget(modos);

    pnlServico = new QWidget(this);
    pnlServico->setObjectName(QStringLiteral("pnlServico"));
    auto *sv = new QGridLayout(pnlServico);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->addWidget(rotuloDoItem(pnlServico, QString::fromUtf8("Grupo de serviços"), "lblGrupoServ"), 0, 0);
    edtGrupoServ = edicaoDoItem(pnlServico, "edtGrupoServ", fonte, "GrupoServ");
    sv->addWidget(edtGrupoServ, 0, 1);
    sv->addWidget(rotuloDoItem(pnlServico, QString::fromUtf8("Serviço"), "lblServico"), 1, 0);
    edtCodServico = edicaoDoItem(pnlServico, "edtCodServico", fonte, "CODSERVICO");
    sv->addWidget(edtCodServico, 1, 1);
    sv->addWidget(rotuloDoItem(pnlServico, QString::fromUtf8("Verificações"), "lblVerificacoes"), 2, 0);
    auto *verificacoes = new TCaixaDeVerificacoes(pnlServico);
    // edtComponenteDropDown leaves by an exception on every path, even after a successful edit, so
    // it is run through ExecutarProtegido and not called directly from the popup.
    verificacoes->AoAbrir = [this] { ExecutarProtegido(this, QStringLiteral("TOSItemGenerico::edtComponenteDropDown"), [this] { edtComponenteDropDown(); }); };
    edtComponente = verificacoes;
    edtComponente->setObjectName(QStringLiteral("edtComponente"));
    sv->addWidget(edtComponente, 2, 1);
    raiz->addWidget(pnlServico);

    pnlPlanejamento = new QWidget(this);
    pnlPlanejamento->setObjectName(QStringLiteral("pnlPlanejamento"));
    auto *pl = new QGridLayout(pnlPlanejamento);
    pl->setContentsMargins(0, 0, 0, 0);
    grpSequencia = new QGroupBox(QString::fromUtf8("Sequência"), pnlPlanejamento);
    grpSequencia->setObjectName(QStringLiteral("grpSequencia"));
    auto *sq = new QHBoxLayout(grpSequencia);
    cbxSequencia = new TwwDBComboBox(grpSequencia);
    cbxSequencia->setObjectName(QStringLiteral("cbxSequencia"));
    cbxSequencia->DefinirDataSource(fonte);
    cbxSequencia->DefinirDataField(QStringLiteral("HORAS"));
    sq->addWidget(cbxSequencia);
    pl->addWidget(grpSequencia, 0, 0, 1, 2);
    pl->addWidget(rotuloDoItem(pnlPlanejamento, QString::fromUtf8("Data da solicitação"), "lblDataPrev"), 1, 0);
    auto *solic = new QHBoxLayout;
    edtDataPrev = new TDBDataHora(pnlPlanejamento);
    edtDataPrev->setObjectName(QStringLiteral("edtDataPrev"));
    edtDataPrev->DefinirDataSource(fonte);
    edtDataPrev->DefinirDataField(QStringLiteral("DATAPREV"));
    solic->addWidget(edtDataPrev);
    edtAcumDisp = edicaoDoItem(pnlPlanejamento, "edtAcumDisp", fonte, "ACUMDISP", true);
    solic->addWidget(edtAcumDisp);
    // Starts empty, as do the labels for earlier results and limits; AjustarRotulosDoMedidor
    // writes the name of the meter here once the item is known.
    lblUnidadeSolicitacao = rotuloDoItem(pnlPlanejamento, {}, "lblUnidadeSolicitacao");
    solic->addWidget(lblUnidadeSolicitacao);
    pl->addLayout(solic, 1, 1);
    grpPrevisao = new QGroupBox(QString::fromUtf8("Previsão para execução"), pnlPlanejamento);
    grpPrevisao->setObjectName(QStringLiteral("grpPrevisao"));
    auto *pv = new QHBoxLayout(grpPrevisao);
    lblPrevisao = rotuloDoItem(grpPrevisao, QStringLiteral("Acumulado:"), "lblPrevisao");
    pv->addWidget(lblPrevisao);
    edtAcumInt = edicaoDoItem(grpPrevisao, "edtAcumInt", fonte, "ACUMINT");
    pv->addWidget(edtAcumInt, 1);
    pl->addWidget(grpPrevisao, 2, 0, 1, 2);
    raiz->addWidget(pnlPlanejamento);

    grpRealizacao = new QGroupBox(this);
    grpRealizacao->setObjectName(QStringLiteral("grpRealizacao"));
    auto *rz = new QGridLayout(grpRealizacao);
    chbStatus = new TDBCheckBox(grpRealizacao);
    chbStatus->setObjectName(QStringLiteral("chbStatus"));
    chbStatus->setText(QStringLiteral("&Realizada em:"));
    // STATUS is "R" when ticked and "P" when not. The tests for a done item look for "R", so any
    // other value counts as not done.
    chbStatus->ValueChecked = QStringLiteral("R");
    chbStatus->ValueUnchecked = QStringLiteral("P");
    chbStatus->DefinirDataSource(fonte);
    chbStatus->DefinirDataField(QStringLiteral("STATUS"));
    rz->addWidget(chbStatus, 0, 0);
    edtDatareal = new TDBDataHora(grpRealizacao);
    edtDatareal->setObjectName(QStringLiteral("edtDatareal"));
    edtDatareal->DefinirDataSource(fonte);
    edtDatareal->DefinirDataField(QStringLiteral("DATAREAL"));
    rz->addWidget(edtDatareal, 0, 1);
    lblHorimetro = rotuloDoItem(grpRealizacao, QString::fromUtf8("Horímetro (h):"), "lblHorimetro");
    rz->addWidget(lblHorimetro, 1, 0);
    edtHorimetroReal = edicaoDoItem(grpRealizacao, "edtHorimetroReal", fonte, "HorimetroReal");
    rz->addWidget(edtHorimetroReal, 1, 1);
    rz->addWidget(rotuloDoItem(grpRealizacao, QStringLiteral("Acumulado:"), "lblMarcReal"), 2, 0);
    edtMarcReal = edicaoDoItem(grpRealizacao, "edtMarcReal", fonte, "MARCREAL");
    rz->addWidget(edtMarcReal, 2, 1);
    raiz->addWidget(grpRealizacao);

    grpResultado = new QGroupBox(QStringLiteral("Resultado"), this);
    grpResultado->setObjectName(QStringLiteral("grpResultado"));
    auto *rs = new QGridLayout(grpResultado);
    rs->addWidget(rotuloDoItem(grpResultado, QString::fromUtf8("Medição:"), "lblMedicao"), 0, 0);
    edtMedicao = edicaoDoItem(grpResultado, "edtMedicao", fonte, "MEDICAO");
    rs->addWidget(edtMedicao, 0, 1);
    rs->addWidget(rotuloDoItem(grpResultado, QString::fromUtf8("Classificação:"), "lblClassificacao"), 1, 0);
    edtResultado = new TwwDBComboBox(grpResultado);
    edtResultado->setObjectName(QStringLiteral("edtResultado"));
    edtResultado->DefinirDataSource(fonte);
    edtResultado->DefinirDataField(QStringLiteral("RESULTADO"));
    rs->addWidget(edtResultado, 1, 1);
    rs->addWidget(rotuloDoItem(grpResultado, QString::fromUtf8("Medição anterior:"), "lblRotuloMedicaoAnterior"), 2, 0);
    lblMedicaoAnterior = rotuloDoItem(grpResultado, {}, "lblMedicaoAnterior");
    rs->addWidget(lblMedicaoAnterior, 2, 1);
    grpResultadoAnterior = new QGroupBox(QStringLiteral("Resultado anterior"), grpResultado);
    grpResultadoAnterior->setObjectName(QStringLiteral("grpResultadoAnterior"));
    auto *ra = new QHBoxLayout(grpResultadoAnterior);
    shpResultadoAnterior = rotuloDoItem(grpResultadoAnterior, {}, "shpResultadoAnterior");
    shpResultadoAnterior->setFixedSize(16, 16);
    // Without this the label would not paint its background, and the colour
    // MostrarUltimoResultadoDeOleo puts in the Window role would not be seen.
    shpResultadoAnterior->setAutoFillBackground(true);
    ra->addWidget(shpResultadoAnterior);
    lblResultadoAnterior = rotuloDoItem(grpResultadoAnterior, {}, "lblResultadoAnterior");
    ra->addWidget(lblResultadoAnterior, 1);
    rs->addWidget(grpResultadoAnterior, 3, 0, 1, 2);
    raiz->addWidget(grpResultado);

    grpTrocaDeOleo = new QGroupBox(this);
    grpTrocaDeOleo->setObjectName(QStringLiteral("grpTrocaDeOleo"));
    auto *to = new QGridLayout(grpTrocaDeOleo);
    to->addWidget(rotuloDoItem(grpTrocaDeOleo, QString::fromUtf8("Volume máximo"), "lblVolumeTroca"), 0, 0);
    edtVolumeTroca = edicaoDoItem(grpTrocaDeOleo, "edtVolumeTroca", fonte, "VolumeTroca", true);
    to->addWidget(edtVolumeTroca, 0, 1);
    to->addWidget(rotuloDoItem(grpTrocaDeOleo, QString::fromUtf8("Tipo de óleo"), "lblObsTroca"), 1, 0);
    edtObsTroca = edicaoDoItem(grpTrocaDeOleo, "edtObsTroca", fonte, "ObsTroca", true);
    to->addWidget(edtObsTroca, 1, 1);
    raiz->addWidget(grpTrocaDeOleo);

    grpFaixa = new QGroupBox(this);
    grpFaixa->setObjectName(QStringLiteral("grpFaixa"));
    auto *fx = new QGridLayout(grpFaixa);
    int coluna = 0;
    // Each row carries the caption, the address of the member to fill and the object name. The
    // member is assigned through the pointer, and the column advances after the value is placed,
    // so caption and value stay one above the other in columns 0 to 3.
    for (auto [rotulo, valor, nome] : {std::tuple{"Limite inferior", &lblLimiteInf, "lblLimiteInf"},
                                       std::tuple{"Início faixa normal", &lblNormalInf, "lblNormalInf"},
                                       std::tuple{"Final da faixa normal", &lblNormalSup, "lblNormalSup"},
                                       std::tuple{"Limite superior", &lblLimiteSup, "lblLimiteSup"}}) {
        fx->addWidget(new QLabel(QString::fromUtf8(rotulo), grpFaixa), 0, coluna);
        *valor = rotuloDoItem(grpFaixa, {}, nome);
        fx->addWidget(*valor, 1, coluna++);
    }
    raiz->addWidget(grpFaixa);

    raiz->addWidget(rotuloDoItem(this, QString::fromUtf8("Observações"), "lblObservacao"));
    edtObservacao = new TDBMemo(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->DefinirDataSource(fonte);
    edtObservacao->DefinirDataField(QStringLiteral("SERVICO"));
    raiz->addWidget(edtObservacao, 1);

    // Connected only now, when every widget a handler may touch exists. Handlers that read or
    // write the item also test pronto_, since these signals fire while Associar is still working.
    connect(edtObservacao, &QPlainTextEdit::textChanged, this,
            Protegido(this, QStringLiteral("TOSItemGenerico::edtObservacaoChange"), [this] { edtObservacaoChange(); }));
    connect(edtModo, &QComboBox::currentTextChanged, this, Protegido(this, QStringLiteral("TOSItemGenerico::edtModoChange"), [this] { edtModoChange(); }));
    connect(edtMedicao, &QLineEdit::textChanged, this, Protegido(this, QStringLiteral("TOSItemGenerico::edtMedicaoChange"), [this] { edtMedicaoChange(); }));
    connect(edtResultado, &QComboBox::currentTextChanged, this,
            Protegido(this, QStringLiteral("TOSItemGenerico::edtResultadoChange"), [this] { edtResultadoChange(); }));
    chbStatus->OnClick.set([this](QObject *) { chbStatusClick(); });
    dtsItOSInternaSM.onDataChange.set([this](db::DataSource &, db::Field *campo) { dtsItOSInternaSMDataChange(campo); });
}

// The item dataset is still used here, so it must outlive the frame. Its afterInsert holds a
// lambda that captures this frame and has to be taken off before the frame goes.
TOSItemGenerico::~TOSItemGenerico()
{
    // Cleared before the dataset is detached: detaching may itself report a data change, and the
    // handler would then run on a frame being destroyed.
    dtsItOSInternaSM.onDataChange.clear();
    // Puts back the handler that was there before Associar, so the dataset's owner gets its own
    // behaviour again.
    if (itens_)
        itens_->afterInsert.set(aposInserirAnterior_);
    dtsItOSInternaSM.setDataset(nullptr);
}

// Reads a field of the current item as text and gives an empty string when there is no dataset, it
// is closed or it has no rows. Callers rely on that: they compare or call toInt, which gives 0,
// without testing the dataset first.
QString TOSItemGenerico::TextoDoItem(const QString &campo) const
{
    return itens_ && itens_->isActive() && !itens_->isEmpty() ? itens_->fieldByName(campo).asString() : QString();
}

// Makes sure the row can be written to before a field is set; a row already being edited is left
// as it is.
void TOSItemGenerico::EditarItem()
{
    if (itens_ && !itens_->isEditing())
        itens_->edit();
}

// Returns the option trimmed and in upper case, so callers compare with "S" or "N" directly. Each
// call opens a query on PARFROTA, and AtualizarControles makes one such call per run. ModuloDados
// must exist.
QString TOSItemGenerico::Parametro(const QString &nome)
{
    // read again each time: an option changed elsewhere applies at once
    db::Dataset p;
    p.setLockType(db::LockType::ReadOnly);
    p.setConnection(&ModuloDados->Empresa);
    p.setSql(QStringLiteral("select * from PARFROTA"));
    p.open();
    // With no row in the table every option reads as "N".
    return p.isEmpty() ? QStringLiteral("N") : p.fieldByName(nome).asString().trimmed().toUpper();
}

// A dataset without the MEDICAO field is accepted and left alone.
void FormatarMedicao(db::Dataset &itens)
{
    // shown so in the box while the item is edited too, as the dictionary's formats are
    if (db::Field *medicao = itens.findField(QStringLiteral("MEDICAO"))) {
        medicao->setDisplayFormat(QStringLiteral(",0.####"));
        medicao->setEditFormat(QStringLiteral(",0.####"));
    }
}

// Ties the frame to an order and its items. Both pointers are required and stay owned by the
// caller. Meant to be called once per frame, since the afterInsert handler saved here is the one
// the destructor puts back. With registroDeExecucao only the parts about carrying out the service
// stay visible and the planning lookups are not opened.
void TOSItemGenerico::Associar(db::Dataset *os, db::Dataset *itens, bool registroDeExecucao)
{
    // Stays false until everything below is in place. If a step throws, it remains false and the
    // handlers go on ignoring events.
    pronto_ = false;
    os_ = os;
    itens_ = itens;
    // The handler already present is kept and called first by the new one, so the owner's defaults
    // for a new row are applied before the total is raised.
    aposInserirAnterior_ = itens->afterInsert.handler();
    itens->afterInsert.set([this](db::Dataset &d) {
        if (aposInserirAnterior_)
            (*aposInserirAnterior_)(d);
        AposInserirItem();
    });
    registroDeExecucao_ = registroDeExecucao;

    // Opened in both modes, because DefinirModo looks up the intervention here even when the
    // header is hidden.
    qryIntMan.close();
    qryIntMan.open();
    QStringList intervencoes;
    for (qryIntMan.first(); !qryIntMan.eof(); qryIntMan.next())
        intervencoes << qryIntMan.fieldByName(QString::fromUtf8("Descrição")).asString() + u'\t' + qryIntMan.fieldByName(QStringLiteral("Ordem")).asString();
    cbxTipoItemOS->DefinirItens(intervencoes);

    // the rows in memory not yet written count among the order's items
    int naMemoria = 0;
    // A row still being edited is posted before the cursor moves over the list; if the post is
    // refused, the exception leaves from here.
    if (itens->isEditing())
        itens->post();
    {
        // The scan moves the caller's own cursor, so the place is kept and restored, and controls
        // bound to the dataset are held still meanwhile.
        const db::Bookmark aqui = itens->bookmark();
        itens->disableControls();
        // A row without ID_ITOSINTERNA has not been written yet, so the count made on the database
        // below cannot see it.
        for (itens->first(); !itens->eof(); itens->next())
            if (itens->fieldByName(QStringLiteral("ID_ITOSINTERNA")).isNull())
                ++naMemoria;
        if (!itens->isEmpty())
            itens->gotoBookmark(aqui);
        itens->enableControls();
    }
    // The current item opens ready for typing; with an empty list there is no row to edit.
    if (!itens->isEmpty())
        EditarItem();
    FormatarMedicao(*itens);
    // Attached after the scan and the formats, so the frame's controls do not follow the cursor
    // through the list.
    dtsItOSInternaSM.setDataset(itens);
    // Remembers whether the item arrived with a forecast. It is taken once, before the user can
    // type in ACUMINT, because AtualizarControles locks the request date by what was there at the
    // start and not by what is being typed.
    tinhaPrevisao_ = !itens->isEmpty() && !itens->fieldByName(QStringLiteral("ACUMINT")).isNull();
    AjustarRotulosDoMedidor();
    // with PersonalizacaoCliente12 order items keep no checks
    if (PersonalizacaoCliente12())
        for (QWidget *w : {static_cast<QWidget *>(findChild<QLabel *>(QStringLiteral("lblVerificacoes"))), static_cast<QWidget *>(edtComponente)})
            w->hide();

    // In this mode ReabrirServicos returns at once, so the services are not opened,
    // LocalizarServico answers false and the oil change flag below stays false.
    if (registroDeExecucao_) {
        for (QWidget *w : {pnlCabecalho, pnlServico, pnlPlanejamento, static_cast<QWidget *>(edtObservacao)})
            w->hide();
        findChild<QLabel *>(QStringLiteral("lblObservacao"))->hide();
    } else {
        const QString equipamento = os->fieldByName(QStringLiteral("EQUIPAMENTO")).asString();
        // Each query is closed before its parameter changes and opened again for the equipment of
        // this order.
        for (db::Dataset *d : {&qrySubconjSM, &qrySeqMan, &qryCompartSM}) {
            d->close();
            d->paramByName(QStringLiteral("EQUIPAMENTO")).setValue(equipamento);
            d->open();
        }
        QStringList intervalos;
        for (qrySeqMan.first(); !qrySeqMan.eof(); qrySeqMan.next())
            intervalos << qrySeqMan.field(0).asString();
        cbxSequencia->DefinirItens(intervalos);
        ReabrirServicos();
    }
    // Needs the services opened just above. It must be known before the first refresh, which uses
    // it to fill and show the oil change fields.
    trocaDeOleo_ = LocalizarServico() && qryTabser.fieldByName(QStringLiteral("eTrocaDeOleo")).asString() == u"S";

    // Counts what the database holds for the order and adds the rows in memory: 3 written and 2
    // pending show as 5.
    db::Dataset total;
    total.setLockType(db::LockType::ReadOnly);
    total.setConnection(&ModuloDados->Empresa);
    total.setSql(QStringLiteral("select count(*) as TotalDeItens from ITOSINTERNASM where NUMOS = :NUMOS"));
    total.paramByName(QStringLiteral("NUMOS")).setValue(os->fieldByName(QStringLiteral("NUMOS")).value());
    total.open();
    // the rows in memory not yet written count too
    lblTotal->setText(QString::number(total.field(0).asInteger() + naMemoria));

    grpTrocaDeOleo->hide();
    grpFaixa->hide();
    // From here the handlers work. The direct call with no field stands for a change of the whole
    // row and does the first complete fill, as the events raised while attaching were ignored.
    pronto_ = true;
    dtsItOSInternaSMDataChange(nullptr);
}

// Besides answering, it moves qryTabser to the item's service, and callers read that row's fields
// right after a true result. After false the cursor stands on no particular service, so the fields
// must not be read. Case is ignored in the code.
bool TOSItemGenerico::LocalizarServico()
{
    const QString servico = TextoDoItem(QStringLiteral("CODSERVICO"));
    return qryTabser.isActive() && !servico.isEmpty() && qryTabser.locate(QStringLiteral("CODIGO"), servico, int(db::LocateOption::CaseInsensitive));
}

// Reads the services again for the item's present group. An empty group brings every active
// service. The cursor loses its place, so LocalizarServico has to be called before reading a
// service again.
void TOSItemGenerico::ReabrirServicos()
{
    if (registroDeExecucao_)
        return;
    qryTabser.close();
    qryTabser.paramByName(QStringLiteral("GrupoServ")).setValue(TextoDoItem(QStringLiteral("GrupoServ")));
    qryTabser.open();
}

// Derives the mode from the fields filled in, the first match winning: subset, tyre, compartment.
// An item with both a tyre and a compartment is thus "em pneu". Only when all three are null does
// the intervention decide, and one tied to a compartment starts in the subset mode.
QString TOSItemGenerico::DefinirModo()
{
    QString modo = kGenerica;
    if (!itens_ || itens_->isEmpty())
        return modo;
    if (!itens_->fieldByName(QStringLiteral("SUBCONJUNTO")).isNull())
        modo = kEmSubconjunto;
    else if (!itens_->fieldByName(QStringLiteral("Pneu")).isNull())
        modo = kEmPneu;
    else if (!itens_->fieldByName(QStringLiteral("COMPARTIMENTO")).isNull())
        modo = kEmCompartimento;
    else if (qryIntMan.isActive() && qryIntMan.locate(QStringLiteral("Ordem"), TextoDoItem(QStringLiteral("TIPOITEMOS"))))
        modo = qryIntMan.fieldByName(QStringLiteral("Compartimento")).asString() == u"S" ? kEmSubconjunto : kGenerica;
    // The box selects only texts it already lists, so the tyre entry must be added before it is
    // chosen; the search keeps it from being added twice.
    if (modo == kEmPneu && edtModo->findText(kEmPneu) < 0)
        edtModo->addItem(kEmPneu);
    // The box signals only when the text really changes, so the panel is refreshed explicitly for
    // the case where the mode is the same as before.
    edtModo->setCurrentText(modo);
    MostrarPainelDoModo();
    return modo;
}

void TOSItemGenerico::edtModoChange()
{
    MostrarPainelDoModo();
}

// Shows at most one of the three panels. The generic mode matches none, so it hides them all, and
// recording an execution is treated as generic whatever the box says.
void TOSItemGenerico::MostrarPainelDoModo()
{
    const QString modo = registroDeExecucao_ ? kGenerica : edtModo->currentText();
    pnlCompartimento->setVisible(modo == kEmCompartimento);
    pnlSubconjunto->setVisible(modo == kEmSubconjunto);
    pnlPneu->setVisible(modo == kEmPneu);
}

// Shows the item's checks as a single entry of names joined by commas, read from the database and
// not from the item dataset. An item without a key can have none, so its box is left empty.
void TOSItemGenerico::MostrarVerificacoes()
{
    edtComponente->clear();
    const QString id = TextoDoItem(QStringLiteral("ID_ITOSINTERNA"));
    if (id.isEmpty())
        return;
    db::Dataset cp;
    cp.setLockType(db::LockType::ReadOnly);
    cp.setConnection(&ModuloDados->Empresa);
    cp.setSql(QStringLiteral("select REF.IDENT, REF.NUMREF from ITOSINTERNACP inner join COMPARTMODCP on COMPARTMODCP.ID = "
                             "ITOSINTERNACP.ID_Componente inner join REF on REF.NUMREF = COMPARTMODCP.NUMREF "
                             "where ITOSINTERNACP.ID_ITOSINTERNA = :Id order by REF.IDENT"));
    cp.paramByName(QStringLiteral("Id")).setValue(id.toInt());
    cp.open();
    QStringList nomes;
    for (cp.first(); !cp.eof(); cp.next())
        nomes << cp.field(0).asString().trimmed();
    edtComponente->addItem(nomes.join(QStringLiteral(", ")));
    edtComponente->setCurrentIndex(0);
}

// The conditions go from the intervention to the key, and the first one that fails is the one
// reported. The lookup also positions qryIntMan for the test that follows it.
void TOSItemGenerico::edtComponenteDropDown()
{
    if (!qryIntMan.locate(QStringLiteral("Ordem"), TextoDoItem(QStringLiteral("TIPOITEMOS"))))
        throw EErro(QStringLiteral("Intervenção indefinida"));
    if (qryIntMan.fieldByName(QStringLiteral("Compartimento")).asString() != u"S")
        throw EErro(QString::fromUtf8("Intervenção não é vinculada a compartimento"));
    if (TextoDoItem(QStringLiteral("COMPARTIMENTO")).isEmpty())
        throw EErro(QString::fromUtf8("Intervenção não tem compartimento definido"));
    // The checks are stored under the item's key, which a row still only in memory does not have.
    if (TextoDoItem(QStringLiteral("ID_ITOSINTERNA")).isEmpty())
        throw EErro(QString::fromUtf8("Para incluir verificações é necessário antes gravar este item"));
    // When the service is not found the dialog gets an empty list of group types.
    const QString tiposDeGrupo = LocalizarServico() ? qryTabser.fieldByName(QStringLiteral("TIPO_GRUPO")).asString() : QString();
    // the dialog writes the checks at once: the item already has its key
    if (EditarVerificacoesDoItemDaOS(itens_->fieldByName(QStringLiteral("ID_ITOSINTERNA")).value(),
                                     os_->fieldByName(QStringLiteral("EQUIPAMENTO")).asString(), TextoDoItem(QStringLiteral("COMPARTIMENTO")),
                                     tiposDeGrupo))
        MostrarVerificacoes();
    // Thrown after success and after a cancelled dialog alike, so a statement placed after a call
    // to this method would not run.
    throw EAbort();
}

// Checks the length on every keystroke against the field's declared size: with a size of 200, 200
// characters pass and 201 raise the error. The text is not cut. A size of zero means no limit is
// checked.
void TOSItemGenerico::edtObservacaoChange()
{
    const db::Field *campo = edtObservacao->Campo();
    if (campo && campo->size() > 0 && edtObservacao->toPlainText().size() > campo->size())
        throw EErro(QString::fromUtf8("Observação só pode ter %1 caracteres").arg(campo->size()));
}

// The unit "H" gives the hour meter caption; any other unit, or no vehicle loaded, gives the
// odometer. An item of a subset that is not corrective is forecast by accumulated use, so only its
// forecast label differs.
void TOSItemGenerico::AjustarRotulosDoMedidor()
{
    const QString unidade = Veiculo && Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty()
                                ? Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString()
                                : QString();
    const QString leitura = unidade == u"H" ? QString::fromUtf8("Horímetro(h):") : QString::fromUtf8("Odômetro(km):");
    const bool doSubconjunto = TextoDoItem(QStringLiteral("SUBCONJUNTO")).toInt() >= 1 && TextoDoItem(QStringLiteral("TIPO")) != u"C";
    lblPrevisao->setText(doSubconjunto ? QStringLiteral("Acumulado:") : leitura);
    lblHorimetro->setText(leitura);
    lblUnidadeSolicitacao->setText(leitura);
}

// Runs with a null field when the row changes and with the field when one value changes; a null
// field therefore goes through nearly every branch. Field changes made in here do not come back,
// so each branch must do by itself all that its own writes call for.
void TOSItemGenerico::dtsItOSInternaSMDataChange(db::Field *campo)
{
    if (!pronto_ || atualizando_ || !itens_ || !itens_->isActive())
        return;
    // Sets the flag on creation and clears it on leaving, also when a lookup or a field assignment
    // throws; otherwise one error would leave the frame deaf to later changes.
    struct Guarda {
        bool &b;
        ~Guarda() { b = false; }
    } guarda{atualizando_ = true};
    // Compared in upper case, so GrupoServ and Pneu match however the dataset spells them.
    const QString nome = campo ? campo->fieldName().toUpper() : QString();
    if (!campo) {
        DefinirModo();
        MostrarVerificacoes();
    }
    if (!campo || nome == u"SUBCONJUNTO" || nome == u"COMPARTIMENTO" || nome == u"GRUPOSERV") {
        ReabrirServicos();
        // Subset and compartment exclude each other: filling one clears the other. Clearing one
        // does not bring the other back, hence the test for null. The flag above keeps the two
        // clears from answering each other.
        if (itens_->isEditing() && nome == u"SUBCONJUNTO" && !campo->isNull() && !itens_->fieldByName(QStringLiteral("COMPARTIMENTO")).isNull())
            itens_->fieldByName(QStringLiteral("COMPARTIMENTO")).clear();
        if (nome == u"COMPARTIMENTO") {
            PreencherTrocaDeOleo();
            if (itens_->isEditing() && !campo->isNull() && !itens_->fieldByName(QStringLiteral("SUBCONJUNTO")).isNull())
                itens_->fieldByName(QStringLiteral("SUBCONJUNTO")).clear();
        }
        if (nome == u"GRUPOSERV")
            edtGrupoServChange();
    }
    // The flag is renewed before PreencherTrocaDeOleo, which does nothing unless the current
    // service is an oil change.
    if (!campo || nome == u"CODSERVICO") {
        trocaDeOleo_ = LocalizarServico() && qryTabser.fieldByName(QStringLiteral("eTrocaDeOleo")).asString() == u"S";
        if (!TextoDoItem(QStringLiteral("COMPARTIMENTO")).isEmpty())
            PreencherTrocaDeOleo();
    }
    if ((!campo || nome == u"DATAPREV") && itens_->isEditing() && Veiculo) {
        const QDateTime data = itens_->fieldByName(QStringLiteral("DATAPREV")).asDateTime();
        db::Field &disp = itens_->fieldByName(QStringLiteral("ACUMDISP"));
        // No date means no accumulated value. With a date, the field is written only if it is null
        // or differs from the vehicle's reading by more than 0.0000004, so showing a row whose
        // value is already right does not mark it as changed.
        if (!data.isValid())
            disp.clear();
        else if (std::abs(disp.asFloat() - Veiculo->ObterAcumuladoNaData(data)) > 0.0000004 || disp.isNull())
            disp.setValue(Veiculo->ObterAcumuladoNaData(data));
    }
    if (nome == u"TIPOITEMOS")
        DefinirModo();
    if (nome == u"DATAREAL")
        edtDatarealChange();
    // Comes after the clears above, so the mode follows the field that remained.
    if (!campo || nome == u"SUBCONJUNTO" || nome == u"COMPARTIMENTO")
        DefinirModo();
    AtualizarControles();
}

// Decides what is visible and enabled from the item's present values, with no memory of the
// previous state, so it may be called at any time after Associar. It does not write to the item.
void TOSItemGenerico::AtualizarControles()
{
    MostrarPainelDoModo();
    // The reading and the result can be filled only for a done item.
    const bool realizado = TextoDoItem(QStringLiteral("STATUS")) == u"R";
    // a preventive item counts as done at its due point unless the reading is asked for
    const bool leituraDoPlano = Parametro(QStringLiteral("InformarHorimetroRealizacao")) == u"N" && TextoDoItem(QStringLiteral("TIPO")) == u"P"
                                && TextoDoItem(QStringLiteral("SUBCONJUNTO")).toInt() < 1;
    lblHorimetro->setEnabled(realizado);
    grpResultado->setEnabled(realizado);
    for (TDBEdicao *e : {edtHorimetroReal, edtMarcReal})
        e->setEnabled(realizado && !leituraDoPlano);
    if (registroDeExecucao_)
        return;
    // The type can be chosen only while the item has no key; once written it is fixed.
    cbxTipo->setEnabled(TextoDoItem(QStringLiteral("ID_ITOSINTERNA")).toInt() == 0);
    const bool corretivo = TextoDoItem(QStringLiteral("TIPO")) == u"C";
    grpSequencia->setVisible(!corretivo);
    // A corrective item has an open date and no forecast. For the others: with a forecast on
    // arrival, the date is locked and the forecast shown; new, both are open; already existing
    // with no forecast and no subset, the forecast box is hidden; with a subset, it is shown and
    // the date locked.
    bool dataEditavel = true, planejamento = !corretivo;
    if (!corretivo) {
        if (tinhaPrevisao_)
            dataEditavel = false;
        else if (novo)
            dataEditavel = true;
        else if (TextoDoItem(QStringLiteral("SUBCONJUNTO")).toInt() < 1)
            planejamento = false;
        else
            dataEditavel = false;
    }
    edtDataPrev->setReadOnly(!dataEditavel);
    grpPrevisao->setVisible(planejamento);
    MostrarPaineisDoServico();
}

// Shows the panels that suit the kind of service. The kind is compared with the exact accented
// text of the Tipo column, so a different spelling there counts as neither measurement nor oil
// analysis and hides the results.
void TOSItemGenerico::MostrarPaineisDoServico()
{
    if (registroDeExecucao_ || !qryTabser.isActive()) {
        grpTrocaDeOleo->hide();
        grpFaixa->hide();
        grpResultado->hide();
        return;
    }
    // Left empty when the service is not found, which leads to the branch that hides the results.
    QString tipo, classificacoes;
    if (LocalizarServico()) {
        tipo = qryTabser.fieldByName(QStringLiteral("Tipo")).asString();
        classificacoes = qryTabser.fieldByName(QStringLiteral("RESULTADO")).asString();
        grpTrocaDeOleo->setVisible(trocaDeOleo_);
        grpFaixa->setVisible(tipo == QString::fromUtf8("Medição"));
    } else {
        grpTrocaDeOleo->hide();
        grpFaixa->hide();
    }
    const bool medicao = tipo == QString::fromUtf8("Medição");
    const bool analise = tipo == QString::fromUtf8("Análise de óleo");
    if (!medicao && !analise) {
        grpResultado->hide();
        grpResultadoAnterior->hide();
        return;
    }
    // The entries carry their colour, but the box wants only the name: VERDE=00FF00 gives VERDE.
    const QStringList itens = classificacoes.isEmpty() ? QStringList() : PreencherClassificacoes(classificacoes);
    QStringList doCombo;
    for (const QString &i : itens)
        doCombo << i.section(u'=', 0, 0);
    // This method runs on each data change, so the list is replaced only when the service brings
    // different names; that avoids disturbing the current choice for nothing.
    if (edtResultado->Itens() != doCombo)
        edtResultado->DefinirItens(doCombo);
    edtResultado->setEnabled(!itens.isEmpty());
    for (const char *n : {"lblMedicao", "lblRotuloMedicaoAnterior"})
        findChild<QLabel *>(QString::fromLatin1(n))->setVisible(medicao);
    edtMedicao->setVisible(medicao);
    lblMedicaoAnterior->setVisible(medicao);
    findChild<QLabel *>(QStringLiteral("lblClassificacao"))->setVisible(analise);
    edtResultado->setVisible(analise);
    grpResultadoAnterior->setVisible(analise);
    // Each of these two reads the database, so they run only for the kind of service that shows
    // their result.
    if (medicao)
        MostrarFaixaDeMedicao();
    if (analise)
        MostrarResultadoAnterior();
    grpResultado->show();
}

// Fills the limits for the vehicle's model, the compartment and the service, and the last
// measurement before this one. A limit that is not defined shows as blank and not as zero.
void TOSItemGenerico::MostrarFaixaDeMedicao()
{
    const QString modelo = Veiculo && Veiculo->qryInfoVeiculo.isActive() && !Veiculo->qryInfoVeiculo.isEmpty()
                               ? Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("Modelo")).asString()
                               : QString();
    const TFaixaDeMedicao faixa = LerFaixaDeMedicao(ModuloDados->Empresa, modelo, TextoDoItem(QStringLiteral("COMPARTIMENTO")),
                                                    TextoDoItem(QStringLiteral("CODSERVICO")));
    const auto texto = [](const std::optional<double> &v) { return v ? numeroDoItemGeral(*v) : QString(); };
    lblLimiteInf->setText(texto(faixa.limiteInf));
    lblNormalInf->setText(texto(faixa.normalInf));
    lblNormalSup->setText(texto(faixa.normalSup));
    lblLimiteSup->setText(texto(faixa.limiteSup));
    db::Dataset anterior;
    anterior.setLockType(db::LockType::ReadOnly);
    anterior.setConnection(&ModuloDados->Empresa);
    anterior.setSql(QStringLiteral("select dbo.BuscaUltimaMedicao(:Veiculo, :Compartimento, :Data) as medicao"));
    // With no vehicle loaded the search is made for number 0.
    anterior.paramByName(QStringLiteral("Veiculo")).setValue(Veiculo ? Veiculo->ObterVeiculo() : 0);
    anterior.paramByName(QStringLiteral("Compartimento")).setValue(TextoDoItem(QStringLiteral("COMPARTIMENTO")));
    const QVariant dataPrev = itens_->fieldByName(QStringLiteral("DATAPREV")).value();
    // The item's own date is preferred; without it the request date of the order serves as the
    // reference.
    anterior.paramByName(QStringLiteral("Data")).setValue(dataPrev.isNull() ? os_->fieldByName(QStringLiteral("DATASOLIC")).value() : dataPrev);
    anterior.open();
    lblMedicaoAnterior->setText(anterior.isEmpty() ? QString() : anterior.field(0).asString());
}

// Shows the latest oil analysis dated strictly before the given date, so one with exactly that
// date is left out. The compartment matches directly or as the one the subset belongs to. The
// dataset comes from the caller and stays open on the row read.
void MostrarUltimoResultadoDeOleo(db::Dataset &r, int veiculo, const QString &compartimento, int subconjunto, const QVariant &data,
                                  QLabel *observacoes, QWidget *cor)
{
    r.setLockType(db::LockType::ReadOnly);
    r.setConnection(&ModuloDados->Empresa);
    r.setSql(QString::fromUtf8("select top 1 Resultado, Observações from ResultadoDeAnaliseDeOleo where Veículo = :Veiculo and (Compartimento = :Compartimento "
                               "or Compartimento = (select s.COMPARTIMENTO from SUBCONJSM s where s.ID_SUBCONJ = :Subconjunto)) and Data < :Data "
                               "order by Data desc"));
    r.paramByName(QStringLiteral("Veiculo")).setValue(veiculo);
    r.paramByName(QStringLiteral("Compartimento")).setValue(compartimento);
    r.paramByName(QStringLiteral("Subconjunto")).setValue(subconjunto);
    r.paramByName(QStringLiteral("Data")).setValue(data);
    r.open();
    const QString resultado = r.isEmpty() ? QString() : r.field(0).asString();
    observacoes->setText(r.isEmpty() ? QString() : r.field(1).asString());
    // With no result the colour square is hidden and not painted black, since black already stands
    // for a name without a colour.
    cor->setVisible(!resultado.isEmpty());
    if (!resultado.isEmpty()) {
        QPalette p = cor->palette();
        // The hex text becomes a number before conversion: VERMELHO gives "0000FF", that is 255,
        // and CorDaTela makes the screen colour from it.
        p.setColor(QPalette::Window, CorDaTela(CorDaClassificacaoEmHexa(resultado).toInt(nullptr, 16)));
        cor->setPalette(p);
    }
}

// Searches from the request date of the order, unlike the measurement, which prefers the item's
// own date.
void TOSItemGenerico::MostrarResultadoAnterior()
{
    db::Dataset r;
    MostrarUltimoResultadoDeOleo(r, Veiculo ? Veiculo->ObterVeiculo() : 0, TextoDoItem(QStringLiteral("COMPARTIMENTO")),
                                 TextoDoItem(QStringLiteral("SUBCONJUNTO")).toInt(), os_->fieldByName(QStringLiteral("DATASOLIC")).value(),
                                 lblResultadoAnterior, shpResultadoAnterior);
}

// Copies the volume and the oil type registered for the vehicle's model and the compartment into
// the item, replacing what was there. It depends on trocaDeOleo_ being up to date, and does
// nothing on a row that is only being viewed.
void TOSItemGenerico::PreencherTrocaDeOleo()
{
    if (!trocaDeOleo_ || !itens_->isEditing())
        return;
    db::Dataset cp;
    cp.setLockType(db::LockType::ReadOnly);
    cp.setConnection(&ModuloDados->Empresa);
    cp.setSql(QString::fromUtf8("select top 1 cp.Qtde, cp.Complemento from COMPARTMODCP cp inner join COMPARTMOD cm on cm.Id_COMPARTMOD = cp.Id_COMPARTMOD "
                                "inner join Veículo v on v.MODELO = cm.MODELO where v.Veículo = :Veiculo and cm.Compartimento = :Compartimento"));
    cp.paramByName(QStringLiteral("Veiculo")).setValue(Veiculo ? Veiculo->ObterVeiculo() : 0);
    cp.paramByName(QStringLiteral("Compartimento")).setValue(TextoDoItem(QStringLiteral("COMPARTIMENTO")));
    cp.open();
    // With no matching record the volume becomes 0 and the oil type empty, so the values of the
    // previous compartment do not remain.
    itens_->fieldByName(QStringLiteral("VolumeTroca")).setValue(cp.isEmpty() ? 0.0 : cp.field(0).asFloat());
    itens_->fieldByName(QStringLiteral("ObsTroca")).setValue(cp.isEmpty() ? QString() : cp.field(1).asString());
}

// Unticking undoes the realization: the status goes to "P" and date, reading, measurement, result
// and executor are cleared, since they make sense only for a done item. Ticking writes nothing
// here and only enables the boxes.
void TOSItemGenerico::chbStatusClick()
{
    if (pronto_ && TextoDoItem(QStringLiteral("STATUS")) != u"R") {
        EditarItem();
        itens_->fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("P"));
        for (const char *c : {"DATAREAL", "MARCREAL", "MEDICAO", "RESULTADO", "Executor"})
            itens_->fieldByName(QString::fromLatin1(c)).clear();
    }
    AtualizarControles();
}

// Called from the data change handler when DATAREAL changes, so the status and the reading set
// here do not start that handler again. Removing the date does not untick the item.
void TOSItemGenerico::edtDatarealChange()
{
    if (!pronto_)
        return;
    const QDateTime data = itens_->fieldByName(QStringLiteral("DATAREAL")).asDateTime();
    // A date that DiaZeroDoMedidor recognizes counts as no date at all.
    const bool comDia = data.isValid() && !DiaZeroDoMedidor(data);
    if (comDia && TextoDoItem(QStringLiteral("STATUS")) != u"R") {
        // typing a date marks the service done
        EditarItem();
        itens_->fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("R"));
    }
    // Only with this option on does the date bring the accumulated reading of the vehicle. It
    // comes after the status is set, because the reading is filled only for a done item; without a
    // day it is cleared.
    if (Parametro(QStringLiteral("SempreBuscarMarcacao")) == u"S" && Veiculo) {
        EditarItem();
        if (comDia && TextoDoItem(QStringLiteral("STATUS")) == u"R")
            itens_->fieldByName(QStringLiteral("MARCREAL")).setValue(Veiculo->ObterAcumuladoNaData(data));
        else if (!comDia)
            itens_->fieldByName(QStringLiteral("MARCREAL")).clear();
    }
}

// Colours the box while the user types, working from the text and not from the field, which may
// not have received the value yet.
void TOSItemGenerico::edtMedicaoChange()
{
    if (!pronto_ || !itens_ || itens_->isEmpty())
        return;
    bool numero = false;
    // Read in the Brazilian format, where the point groups thousands and the comma starts the
    // decimals: "1.234,5" is 1234.5. Text that is not a number, an empty box included, keeps the
    // default white.
    const double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edtMedicao->text(), &numero);
    const QString modelo = Veiculo && Veiculo->qryInfoEquipamento.isActive() && !Veiculo->qryInfoEquipamento.isEmpty()
                               ? Veiculo->qryInfoEquipamento.fieldByName(QStringLiteral("MODELO")).asString()
                               : QString();
    const int padrao = 0xFFFFFF;
    const int cor = numero ? ObterCorDaClassificacao(ClassificarMedicao(ModuloDados->Empresa, valor, modelo, TextoDoItem(QStringLiteral("COMPARTIMENTO")),
                                                                        TextoDoItem(QStringLiteral("CODSERVICO"))),
                                                     padrao)
                           : padrao;
    QPalette p = edtMedicao->palette();
    p.setColor(QPalette::Base, CorDaTela(cor));
    // On a black background the usual text colour could not be read, so it turns red.
    p.setColor(QPalette::Text, cor == 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    edtMedicao->setPalette(p);
}

// Both roles are set because a combo box is painted from Base or from Button depending on the
// style and on whether it can be typed in.
void TOSItemGenerico::edtResultadoChange()
{
    QPalette p = edtResultado->palette();
    const int cor = ObterCorPorNome(edtResultado->currentText(), 0xFFFFFF);
    p.setColor(QPalette::Base, CorDaTela(cor));
    p.setColor(QPalette::Button, CorDaTela(cor));
    edtResultado->setPalette(p);
}

// Keeps the service consistent with the group: after the list is read again, a service not found
// in it is cleared. With the group emptied the list holds every active service, so an active one
// is kept.
void TOSItemGenerico::edtGrupoServChange()
{
    ReabrirServicos();
    if (itens_->isEditing() && !TextoDoItem(QStringLiteral("CODSERVICO")).isEmpty() && !LocalizarServico())
        itens_->fieldByName(QStringLiteral("CODSERVICO")).clear();
}

// The label itself holds the count, so a new row turns "5" into "6" without asking the database,
// where the row does not exist yet.
void TOSItemGenerico::AposInserirItem()
{
    lblTotal->setText(QString::number(lblTotal->text().toInt() + 1));
}
