/*
 * Keeps oil analysis results for machines and prints three reports: the analyses of a period, a
 * grid with a coloured cell per month, and a list of components by model and compartment. Each
 * report pairs an options window with a preview that holds the query and the page; the options
 * window creates the preview, then reaches its datasets through TelaDeVisualizacao. Both take
 * their SQL from one static function, which the options window opens with a false condition to get
 * columns without rows. Results are stored as colour names, and the helpers at the top turn them
 * into hex text, grid codes or colours.
 */
#include "fleet/os/AnaliseDeOleo.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <map>

namespace {

// Both members are plain Latin-1 text. The name must be in capitals, because CorDoResultadoDeOleo
// capitalises what it looks for before comparing; the colour is six hex digits that DeBGR can
// read.
struct TCorDoNome {
    const char *nome, *cor;
};
// the colour by name, in blue-green-red order
const TCorDoNome kCoresDoResultado[] = {{"VERDE", "00FF00"},   {"AMARELO", "00FFFF"}, {"LARANJA", "00A5FF"},
                                        {"VERMELHO", "0000FF"}, {"AZUL", "FF0000"},    {"VERDE-AMARELO", "008080"}};
// the month grid's codes
const char *const kCodigosDaCor[] = {"Verde", "Vermelho", "Amarelo", "Laranja", "Verde-Amarelo"};
// The filter choice that means no condition on the result. PassarParametros compares the typed
// text with it, ignoring case.
const QString kTodos = QStringLiteral("Todos");
// The choices offered when a result is edited, separated by commas because PreencherCores splits
// on them. A name added here also needs an entry in kCoresDoResultado, or it is shown in black.
const QString kResultados = QStringLiteral("Verde,Amarelo,Laranja,Vermelho");
// This text must stay a whole line of its own in ConsultaDoMovimento. The options window removes
// it and PassarParametros blanks it by comparing entire lines, so joining it to another line would
// leave the :Resultado parameter in the query with no value.
const QString kCondicaoDoResultado = QStringLiteral("and Resultado=:Resultado");

// Turns hex text in blue-green-red order into a QColor, whose constructor wants red first.
// "00A5FF" gives red FF from the lowest byte, green A5 from the middle one and blue 00 from the
// highest, which is orange. Text that is not hex gives black.
QColor DeBGR(const QString &hex)
{
    bool ok = false;
    const uint v = hex.toUInt(&ok, 16);
    return ok ? QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)) : QColor(Qt::black);
}

// Midnight at the start of the day, the lower end of a period. The queries use between, which
// includes both ends, so an analysis stamped exactly at midnight counts.
QDateTime Inicio(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// the whole last day
QDateTime Fim(const QDate &d) { return QDateTime(d, QTime(23, 59, 59, 999)); }

// Adds the date of one edit to the values kept for the form. The key is the object name plus
// ".Date", for example "edtDe.Date", so the name must already be set and must differ from the
// other edits on the form. The lambdas hold the bare pointer, so the edit has to live as long as
// they can be called.
void GuardarComAJanela(settings::FormStorage &memoria, QDateEdit *data)
{
    // ISO text reads back the same whatever date format the user's locale shows.
    memoria.addText(data->objectName() + QStringLiteral(".Date"), [data] { return data->date().toString(Qt::ISODate); },
                    [data](const QString &v) {
                        // Stored text that is empty or not a date is ignored, and the edit keeps
                        // the default the constructor gave it.
                        if (const QDate d = QDate::fromString(v, Qt::ISODate); d.isValid())
                            data->setDate(d);
                    });
}

}

// Looks the name up without regard to case or outer spaces, so " verde " finds VERDE and gives
// "00FF00". An unknown or empty name gives "000000", which DeBGR turns into black.
QString CorDoResultadoDeOleo(const QString &nome)
{
    const QString n = nome.trimmed().toUpper();
    for (const TCorDoNome &c : kCoresDoResultado)
        if (n == QString::fromLatin1(c.nome))
            return QString::fromLatin1(c.cor);
    return QStringLiteral("000000");
}

// The code is the position in kCodigosDaCor plus one: "Laranja" is at index 3 and gives 4, which
// CorDaCelulaDeOleo paints orange. The order of that array and the cases of that switch must
// change together. A name outside the array, such as "Azul" or an empty one, gives a null variant
// and so a white cell.
QVariant CodigoDaCorDeOleo(const QString &resultado)
{
    for (int i = 0; i < int(std::size(kCodigosDaCor)); ++i)
        if (resultado.trimmed().compare(QString::fromLatin1(kCodigosDaCor[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return {};
}

// The reverse step of CodigoDaCorDeOleo, used when the month grid is painted. Null is mapped to 0
// first, so a month without an analysis falls to the default and stays white, as does a code
// outside 1 to 5.
QColor CorDaCelulaDeOleo(const QVariant &codigo)
{
    switch (codigo.isNull() ? 0 : codigo.toInt()) {
    case 1:
        return QColor(Qt::green);
    case 2:
        return QColor(Qt::red);
    case 3:
        return QColor(Qt::yellow);
    case 4:
        return DeBGR(QStringLiteral("00A5FF"));
    case 5:
        return QColor(0x80, 0, 0);   // maroon
    default:
        return QColor(Qt::white);
    }
}

// -- the result window --

TResultadoDeAnaliseDeOleo::TResultadoDeAnaliseDeOleo(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    // Builds the whole window in code: queries first, then the bound controls, then the events,
    // and only then are the datasets opened. The lookups must have their SQL and connection before
    // they are opened and loaded near the end, so new controls belong before that point.
    setObjectName(QStringLiteral("ResultadoDeAnaliseDeOleo"));
    setWindowTitle(QString::fromUtf8("Resultado De Análise De Óleo") + (manutencao ? QString::fromUtf8(" - Manutenção") : QString::fromUtf8(" - Edição")));
    // Without the data module the window is still built, but these datasets get no connection and
    // the vehicle lists further down are not loaded.
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryEquipamento.setConnection(&ModuloDados->Empresa);
        qryCompartSM.setConnection(&ModuloDados->Empresa);
    }
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from ResultadoDeAnaliseDeOleo"), QStringLiteral("where Id=:CHAVE")});
    qryEquipamento.setLockType(db::LockType::ReadOnly);
    // The inner join offers only vehicles that have a row in EQUIPSM, since the prefix comes from
    // there. Both vehicle lookups below share this one dataset.
    qryEquipamento.setSql(QString::fromUtf8("select Veículo.Descrição, EQUIPSM.PREFIXO, Veículo.MODELO, Veículo.Veículo, Veículo.Tipo, Veículo.Marca "
                                            "from Veículo inner join EQUIPSM on EQUIPSM.Veículo = Veículo.Veículo order by EQUIPSM.Prefixo"));
    // the compartments of the vehicle's model that have components
    qryCompartSM.setLockType(db::LockType::ReadOnly);
    // The :Veiculo parameter is filled by edtPrefixoExit, which reopens this query each time the
    // vehicle may have changed. It is not opened here, because no vehicle is known yet.
    qryCompartSM.setSql(QString::fromUtf8("select COMPARTSM.DESCRICAO, COMPARTSM.CODIGO from COMPARTSM "
                                          "inner join COMPARTMOD on COMPARTMOD.Compartimento = COMPARTSM.CODIGO "
                                          "inner join COMPARTMODCP on COMPARTMODCP.Id_COMPARTMOD = COMPARTMOD.Id_COMPARTMOD "
                                          "where COMPARTMOD.Modelo in (select MODELO from Veículo where Veículo = :Veiculo) order by COMPARTSM.DESCRICAO"));
    AdicionarComponente(qryEquipamento);
    AdicionarComponente(qryCompartSM);
    DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("DataSetLocalizacao"));
    DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
    // The search list joins EQUIPSM to show the prefix beside each result, so a result whose
    // vehicle has no row there does not appear in it.
    DataSetLocalizacao->setSql(QString::fromUtf8("select Id,Data,Prefixo,Compartimento,Resultado,Observações,Equipsm.Veículo from ResultadoDeAnaliseDeOleo "
                                                 "inner join EQUIPSM on EQUIPSM.Veículo=ResultadoDeAnaliseDeOleo.Veículo"));

    auto *campos = new QFormLayout;
    edtId = new TDBChave(this);
    edtId->setObjectName(QStringLiteral("edtId"));
    edtId->setStyleSheet(QStringLiteral("color: red"));
    edtId->setMaximumWidth(100);
    edtId->setFocusPolicy(Qt::ClickFocus);
    edtId->DefinirDataSource(&dtsTabelaEdicao);
    edtId->SearchField = QStringLiteral("Id");
    campos->addRow(QString::fromUtf8("Número"), edtId);
    edtData = new TDBEdicao(this, QStringLiteral("edtData"), &dtsTabelaEdicao, QStringLiteral("Data"));
    edtData->setMaximumWidth(120);
    edtData->installEventFilter(this);
    campos->addRow(QStringLiteral("Data"), edtData);
    // Makes a lookup whose bound field and key in the list have the same name, which holds for the
    // two vehicle lookups. The compartment lookup is built by hand because its field is
    // COMPARTIMENTO while its key is CODIGO. The event filter lets eventFilter see the focus
    // leaving the control.
    const auto pesquisa = [this](const char *nome, db::Dataset &lista, const char *chave, QStringList colunas) {
        auto *c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(chave));
        c->LookupField = QString::fromUtf8(chave);
        c->Selected = colunas;
        c->CanBeBlank = true;
        c->DefinirLookupTable(&lista);
        c->installEventFilter(this);
        return c;
    };
    // the machine by its prefix or by its vehicle, both bound to the vehicle
    cbxPrefixo = pesquisa("cbxPrefixo", qryEquipamento, "Veículo",
                          {QStringLiteral("PREFIXO\t10\tPrefixo"), QString::fromUtf8("Descrição\t30\tDescrição"), QStringLiteral("MODELO\t10\tModelo")});
    cbxVeiculo = pesquisa("cbxVeiculo", qryEquipamento, "Veículo",
                          {QString::fromUtf8("Descrição\t30\tDescrição"), QStringLiteral("Marca\t15\tMarca"), QStringLiteral("Tipo\t15\tTipo"),
                           QString::fromUtf8("Veículo\t8\tVeículo")});
    auto *maquina = new QHBoxLayout;
    maquina->addWidget(cbxPrefixo);
    maquina->addWidget(cbxVeiculo, 1);
    campos->addRow(QString::fromUtf8("Veículo"), maquina);
    edtCompartimento = new TDBEdicao(this, QStringLiteral("edtCompartimento"), &dtsTabelaEdicao, QStringLiteral("COMPARTIMENTO"));
    edtCompartimento->setMaximumWidth(100);
    cbxCompartimento = new TDBEdicaoPesquisa(this);
    cbxCompartimento->setObjectName(QStringLiteral("cbxCompartimento"));
    cbxCompartimento->DefinirDataSource(&dtsTabelaEdicao);
    cbxCompartimento->DefinirDataField(QStringLiteral("COMPARTIMENTO"));
    cbxCompartimento->LookupField = QStringLiteral("CODIGO");
    cbxCompartimento->Selected = {QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")};
    cbxCompartimento->CanBeBlank = true;
    cbxCompartimento->DefinirLookupTable(&qryCompartSM);
    // The code edit and the lookup are bound to the same field, so the user can type the
    // compartment code or pick it by description; the link ties the two controls together.
    edtCompartimento->DefinirLinkCombo(cbxCompartimento);
    auto *compartimento = new QHBoxLayout;
    compartimento->addWidget(edtCompartimento);
    compartimento->addWidget(cbxCompartimento, 1);
    campos->addRow(QStringLiteral("Compartimento"), compartimento);
    cbxResultado = new TwwDBComboBox(this);
    cbxResultado->setObjectName(QStringLiteral("cbxResultado"));
    cbxResultado->setEditable(false);
    // The items must be there before the combo is bound to the field.
    PreencherCores(*cbxResultado, kResultados);
    cbxResultado->DefinirDataSource(&dtsTabelaEdicao);
    cbxResultado->DefinirDataField(QStringLiteral("Resultado"));
    campos->addRow(QStringLiteral("Resultado:"), cbxResultado);
    memObservacoes = new TDBMemo(this);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->DefinirDataSource(&dtsTabelaEdicao);
    memObservacoes->DefinirDataField(QString::fromUtf8("Observações"));
    campos->addRow(QString::fromUtf8("Observações da análise"), memObservacoes);
    AreaCliente()->addLayout(campos, 1);
    resize(620, 360);
    btnOK->hide();
    btnCancelar->hide();
    // Outside maintenance mode records cannot be deleted from this window, and the include button
    // takes the place the hidden button leaves.
    if (!manutencao) {
        btnExcluir->hide();
        btnIncluir->move(btnExcluir->pos());
    }
    // Chained before the table is opened below, so that any move to another record from then on
    // reloads the compartments for that record's vehicle.
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { edtPrefixoExit(); });
    edtData->Loaded();
    edtCompartimento->Loaded();
    for (TDBEdicaoPesquisa *c : {cbxPrefixo, cbxVeiculo, cbxCompartimento})
        c->Loaded();
    if (ModuloDados) {
        // One open serves both lookups, and each then loads its own list from the shared dataset.
        qryEquipamento.open();
        cbxPrefixo->CarregarLista();
        cbxVeiculo->CarregarLista();
    }
    TabelaEdicao.open();
    Inicializar();
    // Focus goes to the date last: gaining it runs edtDataEnter, which does nothing until the
    // table is active.
    edtData->setFocus();
}

// Fills a combo from a comma-separated list and paints each item's text in its own colour. Empty
// parts are skipped and outer spaces dropped, so "Verde,,Amarelo" gives two items. Items are
// appended, so a combo that already has some keeps them.
void TResultadoDeAnaliseDeOleo::PreencherCores(QComboBox &combo, const QString &lista)
{
    QStringList itens;
    for (const QString &nome : lista.split(u',', Qt::SkipEmptyParts)) {
        itens << nome.trimmed();
        combo.addItem(nome.trimmed());
        combo.setItemData(combo.count() - 1, DeBGR(CorDoResultadoDeOleo(nome)), Qt::ForegroundRole);
        // Keeps name and colour together as text under a role of its own, for example
        // "Verde=00FF00", apart from the text that is shown.
        combo.setItemData(combo.count() - 1, nome.trimmed() + u'=' + CorDoResultadoDeOleo(nome), Qt::UserRole + 1);
    }
    if (auto *dados = qobject_cast<TwwDBComboBox *>(&combo)) {
        // A data-bound combo also needs its own list of values. The colours are then set again
        // from the text of each item, so they match whatever items the combo holds after this
        // call.
        dados->DefinirItens(itens);
        for (int i = 0; i < dados->count(); ++i)
            dados->setItemData(i, DeBGR(CorDoResultadoDeOleo(dados->itemText(i))), Qt::ForegroundRole);
    }
}

// Runs when the date edit gains focus. It acts only while the date is null, so passing through the
// field never changes a date already entered.
void TResultadoDeAnaliseDeOleo::edtDataEnter()
{
    // a new result is dated today by the server; an existing date stays
    if (!TabelaEdicao.isActive() || !TabelaEdicao.fieldByName(QStringLiteral("Data")).isNull())
        return;
    // With no record at all one is appended, otherwise the current one is put in edit mode. A
    // record already being edited or inserted is left in its state, so values typed before
    // reaching the date are kept.
    if (!TabelaEdicao.isEditing()) {
        if (TabelaEdicao.isEmpty())
            TabelaEdicao.append();
        else
            TabelaEdicao.edit();
    }
    TabelaEdicao.fieldByName(QStringLiteral("Data")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
}

// Reloads the compartment list for the current record's vehicle. It is called both when a vehicle
// lookup loses focus and after the table scrolls, so the list follows the user's choice as well as
// the record shown.
void TResultadoDeAnaliseDeOleo::edtPrefixoExit()
{
    if (!ModuloDados || !TabelaEdicao.isActive())
        return;
    qryCompartSM.close();
    // With no record the parameter is null, and since an SQL comparison with null matches nothing,
    // the list comes out empty instead of keeping the compartments of the previous vehicle. The
    // query is closed before this and reopened after it so that the new value takes effect.
    qryCompartSM.paramByName(QStringLiteral("Veiculo")).setValue(TabelaEdicao.isEmpty() ? QVariant() : TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).value());
    qryCompartSM.open();
    cbxCompartimento->CarregarLista();
}

// Sends focus events to the two handlers: entering the date, and leaving either vehicle lookup.
// Another control needs both an installEventFilter call in the constructor and a test here.
bool TResultadoDeAnaliseDeOleo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtData && evento->type() == QEvent::FocusIn)
        ExecutarProtegido(this, QStringLiteral("TResultadoDeAnaliseDeOleo::edtDataEnter"), [this] { edtDataEnter(); });
    else if ((objeto == cbxPrefixo || objeto == cbxVeiculo) && evento->type() == QEvent::FocusOut)
        ExecutarProtegido(this, QStringLiteral("TResultadoDeAnaliseDeOleo::edtPrefixoExit"), [this] { edtPrefixoExit(); });
    // The event is passed on after the handler has run, so the control still gets its normal focus
    // behaviour unless the base class stops it.
    return TEdicaoBase::eventFilter(objeto, evento);
}

void AbrirResultadoDeAnaliseDeOleo(bool manutencao, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResultadoDeAnaliseDeOleo(ui::mainWindow(), manutencao, std::move(solicitante)));
}

// -- "Análises de Óleo" --

QStringList TRelatorioAnalisesDeOleo::ConsultaDoMovimento()
{
    return {
        QString::fromUtf8("select * from (select r.Id, e.Local, LOCAL.FILIAL as Filial, e.Prefixo as Equipamento, e.Modelo, e.grupo,"),
        QString::fromUtf8(" dbo.ObterAcumuladoVeiculoNaData(e.Veículo, r.Data) as AcumEquip, c.CODIGO as [Tipo de Subconjunto], c.DESCRICAO as [Descrição Tipo],"),
        QString::fromUtf8(" s.CODIGO as Subconjunto, dbo.ObterAcumuladoSubconjuntoUltimaTroca(s.ID_SUBCONJ, r.Data) as AcumSub, r.Data,"),
        // how far the oil had run when sampled
        QString::fromUtf8(" coalesce(dbo.ObterAcumuladoVeiculoNaData(e.Veículo, r.Data), 0) - coalesce(dbo.ObterAcumuladoUltimaTroca(e.Prefixo, r.COMPARTIMENTO, r.Data), 0) as AcumAnalise,"),
        QString::fromUtf8(" r.Resultado, r.Observações as Obse"),
        QString::fromUtf8(" from ResultadoDeAnaliseDeOleo r inner join Equipamentos e on e.Veículo = r.Veículo left outer join LOCAL on LOCAL.LOCAL = e.Local"),
        QString::fromUtf8(" left outer join COMPARTSM c on c.CODIGO = r.COMPARTIMENTO"),
        QString::fromUtf8(" left outer join SUBCONJSM s on s.COMPARTIMENTO = r.COMPARTIMENTO and s.EQUIPAMENTO = e.Prefixo"),
        QString::fromUtf8(" where r.Data between :DataIni and :DataFim"),
        kCondicaoDoResultado,
        QStringLiteral(") t"),
        QStringLiteral("/*where*/"),
        QString::fromUtf8("order by Equipamento, [Tipo de Subconjunto], Data"),
    };
}

// Builds the preview over the full query, still with its result condition and filter marker. Those
// are settled later by the options window, through AplicarFiltroNaQueryPrincipal and
// PassarParametros, so the query must not be opened here.
TRelatorioAnalisesDeOleoVisualizacao::TRelatorioAnalisesDeOleoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    setObjectName(QStringLiteral("RelatorioAnalisesDeOleoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Análises de Óleo"));
    if (ModuloDados)
        Movimento.setConnection(&ModuloDados->Empresa);
    Movimento.setLockType(db::LockType::ReadOnly);
    Movimento.setSql(TRelatorioAnalisesDeOleo::ConsultaDoMovimento());
    // The name frpCampos is taken from the dataset it had and given to Movimento, which is
    // registered under its own name too. Expressions written with either name therefore read the
    // same rows.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.addDataset(QStringLiteral("Movimento"), Movimento);
    Consultas << &Movimento;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape, QString::fromUtf8("Análises de Óleo"), 1000);
    if (report::Band *t = pagina.findBand(QStringLiteral("bndTitulo"))) {
        // The title band is made 46 high to hold a second line: the memo starts at 18 and is 26
        // high, so it ends at 44.
        t->setBounds(QRectF(0, 20, 1000, 46));
        t->addMemo(QStringLiteral("memOpcoes"), QRectF(0, 18, 1000, 26), QStringLiteral("[Outras]")).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndEquipamento"), QRectF(0, 70, 1000, 14));
    // A new group starts when this value changes from one row to the next. That works because the
    // query orders by Equipamento first; with another leading order the same machine would get
    // several headers.
    grupo.setCondition(QStringLiteral("[Movimento.\"Equipamento\"]"));
    report::Memo &equipamento = grupo.addMemo(QStringLiteral("GrpEquipamento"), QRectF(0, 0, 400, 12), QStringLiteral("[Movimento.\"Equipamento\"]"));
    QFont negrito = equipamento.font();
    negrito.setBold(true);
    equipamento.setFont(negrito);
    report::Band &dados = modelos::Colunas(
        pagina, QStringLiteral("Movimento"),
        {{"Equipamento", "Equipamento", QStringLiteral("[Movimento.\"Equipamento\"]"), 90},
         {"Acumulado", "Acumulado", QStringLiteral("[FORMATFLOAT('#,##0.00', [Movimento.\"AcumEquip\"])]"), 80, {}, true},
         {"Compartimento", "Compart. - Subconj.", QStringLiteral("[Movimento.\"Tipo de Subconjunto\"] - [Movimento.\"Subconjunto\"]"), 150},
         {"AcumSub", "AcumSub", QStringLiteral("[FORMATFLOAT('#,##0.00', [Movimento.\"AcumSub\"])]"), 80, {}, true},
         {"Data", "Data", QStringLiteral("[FORMATDATETIME('dd/mm/yyyy', [Movimento.\"Data\"])]"), 70},
         {"AcumAnalise", "AcumAnalise", QStringLiteral("[FORMATFLOAT('#,##0.00', [Movimento.\"AcumAnalise\"])]"), 80, {}, true},
         {"Resultado", "Resultado", QStringLiteral("[Movimento.\"Resultado\"]"), 80},
         {"Obs", "Obs", QStringLiteral("[Movimento.\"Obse\"]"), 270},
         {"Id", "Id", QStringLiteral("[Movimento.\"Id\"]"), 50, {}, true}},
        90);
    Q_UNUSED(dados);
    // the result painted by its colour
    Relatorio.hooks().beforeObject = [](report::Run &run, report::ReportObject &objeto) {
        if (objeto.name() != QStringLiteral("DetResultado"))
            return;
        const QString r = run.evaluate(QStringLiteral("[Movimento.\"Resultado\"]")).toString().trimmed().toUpper();
        // White is the starting value, so a result that is none of the four names tested,
        // Verde-Amarelo and Azul included, gets a white cell and not the colour of the row before.
        QColor cor(Qt::white);
        if (r == QStringLiteral("VERMELHO"))
            cor = Qt::red;
        else if (r == QStringLiteral("VERDE"))
            cor = Qt::green;
        else if (r == QStringLiteral("AMARELO"))
            cor = Qt::yellow;
        else if (r == QStringLiteral("LARANJA"))
            cor = DeBGR(QStringLiteral("00A5FF"));
        objeto.setFillColor(cor);
    };
}

TRelatorioAnalisesDeOleo::TRelatorioAnalisesDeOleo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    // Builds the options window. Campos is opened with no rows, just for its columns, while the
    // real query runs in the preview.
    setObjectName(QStringLiteral("RelatorioAnalisesDeOleo"));
    setWindowTitle(QString::fromUtf8("Análises de Óleo"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    QStringList campos = ConsultaDoMovimento();
    // The result condition is dropped so that :Resultado needs no value here. The filter marker
    // then becomes a false condition, so the query returns its columns and no rows.
    campos.removeAll(kCondicaoDoResultado);
    campos.replaceInStrings(QStringLiteral("/*where*/"), QStringLiteral("where 1=0"));
    Campos.setSql(campos);
    // Both date parameters are still in the text and need a value before the open. Which dates
    // they hold makes no difference, because the condition 1=0 rejects every row.
    Campos.paramByName(QStringLiteral("DataIni")).setValue(Inicio(QDate(2000, 1, 1)));
    Campos.paramByName(QStringLiteral("DataFim")).setValue(Inicio(QDate(2000, 1, 1)));
    Campos.open();
    auto *f = new QFormLayout;
    cbxResultado = new QComboBox(pgnOpcoes);
    cbxResultado->setObjectName(QStringLiteral("cbxResultado"));
    // The combo is editable, so the user can type a result that is not listed; PassarParametros
    // sends the text as typed, without its outer spaces.
    cbxResultado->setEditable(true);
    cbxResultado->addItems({kTodos, QStringLiteral("Verde"), QStringLiteral("Amarelo"), QStringLiteral("Laranja"), QStringLiteral("Vermelho")});
    f->addRow(QStringLiteral("Resultado"), cbxResultado);
    edtDe = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtDe"));
    edtAte = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtAte"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // The default period runs from the first day of the current month to today, by the server's
    // date when the data module exists and by this computer's date otherwise.
    edtDe->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtAte->setDate(hoje);
    f->addRow(QStringLiteral("De"), edtDe);
    f->addRow(QString::fromUtf8("Até"), edtAte);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addLayout(f, 4, 0, 1, 2);
    Memoria.addText(QStringLiteral("cbxResultado.Text"), [this] { return cbxResultado->currentText(); },
                    [this](const QString &v) { cbxResultado->setCurrentText(v); });
    GuardarComAJanela(Memoria, edtDe);
    GuardarComAJanela(Memoria, edtAte);
    // Connected after the items are added, so filling the combo does not call AtualizarControles
    // on a window that is still half built.
    connect(cbxResultado, &QComboBox::currentTextChanged, this, [this] { AtualizarControles(); });
    Inicializar();
}

void TRelatorioAnalisesDeOleo::AtualizarControles()
{
    TRelatorioFrp3::AtualizarControles();
    if (cbxResultado && cbxResultado->currentText().trimmed().isEmpty() && !cbxResultado->hasFocus())
        cbxResultado->setCurrentText(kTodos);
}

// The text that tells the reader which options were used. With Verde chosen it has two lines, the
// result and then the period; with the result blank it is the period alone.
QString TRelatorioAnalisesDeOleo::DescricaoDasOpcoes()
{
    const QString periodo = QString::fromUtf8("Solicitação de: ") + edtDe->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ate: ")
                            + edtAte->date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString resultado = cbxResultado->currentText().trimmed();
    if (resultado.isEmpty())
        return periodo;
    return QStringLiteral("Resultados: ") + resultado + QStringLiteral(" \r\n ") + periodo;
}

TVisualizacaoDeRelatorio *TRelatorioAnalisesDeOleo::CriarTelaDeVisualizacao()
{
    return new TRelatorioAnalisesDeOleoVisualizacao(ui::mainWindow());
}

// The cast gives null when there is no preview or when it is of another type, and then nothing is
// filtered.
void TRelatorioAnalisesDeOleo::AplicarFiltroNaQueryPrincipal()
{
    if (auto *tela = qobject_cast<TRelatorioAnalisesDeOleoVisualizacao *>(TelaDeVisualizacao))
        AplicarFiltro(tela->Movimento);
}

// Carries the chosen options into the preview's query. The SQL is settled before the dates are
// set, so they go to the parameters of the final text.
void TRelatorioAnalisesDeOleo::PassarParametros()
{
    auto *tela = qobject_cast<TRelatorioAnalisesDeOleoVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    const QString resultado = cbxResultado->currentText().trimmed();
    if (resultado.isEmpty() || resultado.compare(kTodos, Qt::CaseInsensitive) == 0) {
        QStringList sql = tela->Movimento.sql();
        for (QString &l : sql)
            if (l.compare(kCondicaoDoResultado, Qt::CaseInsensitive) == 0)
                l.clear();
        tela->Movimento.setSql(sql);
    } else {
        tela->Movimento.paramByName(QStringLiteral("Resultado")).setValue(resultado);
    }
    tela->Movimento.paramByName(QStringLiteral("DataIni")).setValue(Inicio(edtDe->date()));
    // The last day counts in full: an analysis made at 15:00 on the end date is included, which it
    // would not be if the period ended at midnight.
    tela->Movimento.paramByName(QStringLiteral("DataFim")).setValue(Fim(edtAte->date()));
}

// -- "Análises de óleo por mês" --

QStringList TAnalisesDeOleoPorMes::ConsultaDasAnalises()
{
    return {
        QString::fromUtf8("select * from (select Equipsm.Prefixo as equipamento, Veículo.modelo, r.Compartimento, compartsm.descricao, r.Resultado, r.Data"),
        QString::fromUtf8(" from ResultadoDeAnaliseDeOleo r inner join Veículo on Veículo.Veículo = r.Veículo inner join equipsm on equipsm.Veículo = r.Veículo"),
        QString::fromUtf8(" inner join compartsm on compartsm.codigo = r.Compartimento where r.data between :DataIni and :DataFim) t"),
        QStringLiteral("/*where*/"),
        QStringLiteral("order by equipamento, Compartimento, Data"),
    };
}

TAnalisesDeOleoPorMesVisualizacao::TAnalisesDeOleoPorMesVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    // Two datasets take part: Analises reads the database, and Grade is a local table filled from
    // it, with one column per month. The report is bound to Grade alone. The page is not built
    // here, because its columns depend on the period given to MontarMeses.
    setObjectName(QStringLiteral("AnalisesDeOleoPorMesVisualizacao"));
    setWindowTitle(QString::fromUtf8("Análises de óleo por mês"));
    if (ModuloDados)
        Analises.setConnection(&ModuloDados->Empresa);
    Analises.setLockType(db::LockType::ReadOnly);
    Analises.setSql(TAnalisesDeOleoPorMes::ConsultaDasAnalises());
    Grade.setLocal(true);
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Grade);
    Relatorio.addDataset(QStringLiteral("Grade"), Grade);
    Consultas << &Analises << &Grade;
    Relatorio.hooks().beforeObject = [](report::Run &run, report::ReportObject &objeto) {
        if (!objeto.name().startsWith(QStringLiteral("DetMes")))
            return;
        // the cell is a block of colour: background and text alike
        const QColor cor = CorDaCelulaDeOleo(run.evaluate(QStringLiteral("[Grade.\"") + objeto.name().mid(3) + QStringLiteral("\"]")));
        objeto.setFillColor(cor);
        // Only a memo has a text colour, and the cast below is valid only after this test. With
        // text and background alike, the code number printed in the cell cannot be seen.
        if (objeto.kind() == report::ObjectKind::Memo)
            static_cast<report::Memo &>(objeto).setTextColor(cor);
    };
}

// Prepares everything that depends on the period: the list of months, the fields of Grade and the
// page. It must run before MontarGrade, which finds its columns through Meses.
void TAnalisesDeOleoPorMesVisualizacao::MontarMeses(const QDate &de, const QDate &ate)
{
    Meses.clear();
    // Each month is held as its first day, starting with the month of the first date even when
    // that date is later in it. From 15 January to 10 March this gives 1 January, 1 February and 1
    // March, and stops at 1 April. An end date before the starting month gives an empty list.
    for (QDate m(de.year(), de.month(), 1); m <= ate; m = m.addMonths(1))
        Meses << m;
    Grade.close();
    Grade.addField(QStringLiteral("equipamento"), db::FieldType::String, 10);
    Grade.addField(QStringLiteral("Compartimento"), db::FieldType::String, 10);
    Grade.addField(QStringLiteral("descricao"), db::FieldType::String, 60);
    for (int i = 0; i < Meses.size(); ++i)
        Grade.addField(QStringLiteral("Mes%1").arg(i), db::FieldType::Integer);
    // rows of machine and compartment, a narrow column a month, no title, totals or corner
    Relatorio.clearPages();
    report::Page &pagina = Relatorio.addPage();
    pagina.setPaper(report::paper::A4);
    pagina.setOrientation(report::Orientation::Landscape);
    // The months share 560 units, with at most 40 each: 12 months get 40, and 24 get about 23.3.
    // The fixed columns take 296 with their gaps, so the widest case ends at 856 of the 1000 units
    // of the band. The value 30 is for an empty list, where no month column is drawn.
    const double largura = Meses.isEmpty() ? 30 : std::min(40.0, 560.0 / Meses.size());
    report::Band &cabecalho = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, 1000, 14));
    cabecalho.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 20, 1000, 13));
    dados.setDataset(QStringLiteral("Grade"));
    const struct {
        const char *nome, *titulo, *campo;
        double largura;
    } fixas[] = {{"Equipamento", "Equipamento", "equipamento", 70}, {"Compartimento", "Compartimento", "Compartimento", 70}, {"Descricao", "Descrição", "descricao", 150}};
    double x = 0;
    // Header and detail cells get the same x and width so that they line up, and each column is
    // followed by a gap of 2. The month columns below have no gap between them, which makes
    // neighbouring colours touch.
    for (const auto &c : fixas) {
        cabecalho.addMemo(QStringLiteral("Cab") + QLatin1String(c.nome), QRectF(x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
        dados.addMemo(QStringLiteral("Det") + QLatin1String(c.nome), QRectF(x, 0, c.largura, 12), QStringLiteral("[Grade.\"%1\"]").arg(QLatin1String(c.campo)));
        x += c.largura + 2;
    }
    for (int i = 0; i < Meses.size(); ++i) {
        cabecalho.addMemo(QStringLiteral("CabMes%1").arg(i), QRectF(x, 0, largura, 12), Meses[i].toString(QStringLiteral("MM/yyyy")))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The name DetMes plus the index is what the drawing hook looks for, and the text names
        // the Grade field of the same index. All three must keep the same numbering.
        report::Memo &celula = dados.addMemo(QStringLiteral("DetMes%1").arg(i), QRectF(x, 0, largura, 12), QStringLiteral("[Grade.\"Mes%1\"]").arg(i));
        celula.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        x += largura;
    }
}

// Turns the list of analyses into the month grid in two passes: it first gathers the rows in
// memory, then writes them to Grade. Analises must already be open and MontarMeses must have run.
void TAnalisesDeOleoPorMesVisualizacao::MontarGrade()
{
    // one row per machine and compartment, in the analyses' order; a cell holds the month's latest
    struct TLinha {
        QString equipamento, compartimento, descricao;
        std::map<int, QVariant> celulas;
    };
    QList<TLinha> linhas;
    // Maps machine and compartment to the position in linhas, so rows keep the order in which they
    // first appear while each is found directly.
    QHash<QString, int> indice;
    for (Analises.first(); !Analises.eof(); Analises.next()) {
        const QString eq = Analises.fieldByName(QStringLiteral("equipamento")).asString();
        const QString cp = Analises.fieldByName(QStringLiteral("Compartimento")).asString();
        // The tab keeps the two parts apart: machine "A1" with compartment "2" and machine "A"
        // with compartment "12" would otherwise give the same key.
        const QString chave = eq + u'\t' + cp;
        if (!indice.contains(chave)) {
            indice.insert(chave, int(linhas.size()));
            linhas << TLinha{eq, cp, Analises.fieldByName(QStringLiteral("descricao")).asString(), {}};
        }
        const QDate data = Analises.fieldByName(QStringLiteral("Data")).value().toDateTime().date();
        // The date is reduced to the first of its month to match the entries of Meses. A month
        // outside the period, or a missing date, gives -1 and is skipped.
        const int mes = int(Meses.indexOf(QDate(data.year(), data.month(), 1)));
        if (mes >= 0)
            linhas[indice.value(chave)].celulas[mes] = CodigoDaCorDeOleo(Analises.fieldByName(QStringLiteral("Resultado")).asString());
    }
    // Grade is also in Consultas, so it may be open already by the time this runs.
    if (!Grade.isActive())
        Grade.open();
    for (const TLinha &l : linhas) {
        Grade.append();
        Grade.fieldByName(QStringLiteral("equipamento")).setValue(l.equipamento);
        Grade.fieldByName(QStringLiteral("Compartimento")).setValue(l.compartimento);
        Grade.fieldByName(QStringLiteral("descricao")).setValue(l.descricao);
        // Only months that had an analysis are written; the others keep the empty value of a new
        // record and are painted white.
        for (const auto &[mes, codigo] : l.celulas)
            Grade.fieldByName(QStringLiteral("Mes%1").arg(mes)).setValue(codigo);
        Grade.post();
    }
    // Goes back to the first row, since appending leaves the dataset at the last one.
    Grade.first();
}

TAnalisesDeOleoPorMes::TAnalisesDeOleoPorMes(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("AnalisesDeOleoPorMes"));
    setWindowTitle(QString::fromUtf8("Análises de óleo por mês"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    QStringList campos = ConsultaDasAnalises();
    // Opened for its columns only, as in the other options windows. There is no result condition
    // to remove here, but both date parameters still need values.
    campos.replaceInStrings(QStringLiteral("/*where*/"), QStringLiteral("where 1=0"));
    Campos.setSql(campos);
    Campos.paramByName(QStringLiteral("DataIni")).setValue(Inicio(QDate(2000, 1, 1)));
    Campos.paramByName(QStringLiteral("DataFim")).setValue(Inicio(QDate(2000, 1, 1)));
    Campos.open();
    auto *grupo = new QGroupBox(QString::fromUtf8("Período"), pgnOpcoes);
    grupo->setObjectName(QStringLiteral("grpPeriodo"));
    auto *f = new QFormLayout(grupo);
    edtDe = modelos::CampoDeData(grupo, QStringLiteral("edtDe"));
    edtAte = modelos::CampoDeData(grupo, QStringLiteral("edtAte"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    // The default period starts on 1 January of the current year, so in June the grid has six
    // month columns.
    edtDe->setDate(QDate(hoje.year(), 1, 1));
    edtAte->setDate(hoje);
    f->addRow(QStringLiteral("De:"), edtDe);
    f->addRow(QString::fromUtf8("Até:"), edtAte);
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(grupo, 4, 0, 1, 2);
    GuardarComAJanela(Memoria, edtDe);
    GuardarComAJanela(Memoria, edtAte);
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
}

QString TAnalisesDeOleoPorMes::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Período: de ") + edtDe->date().toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" até ")
           + edtAte->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The columns of the grid come from the period, so it is checked before the window is created and
// handed over at once. A missing date raises an error and leaves no preview behind.
TVisualizacaoDeRelatorio *TAnalisesDeOleoPorMes::CriarTelaDeVisualizacao()
{
    // The text is tested as well as the date, because a QDateEdit can hold a valid date while the
    // text it shows is blank.
    if (!edtDe->date().isValid() || !edtAte->date().isValid() || edtDe->text().trimmed().isEmpty() || edtAte->text().trimmed().isEmpty())
        throw EErro(QStringLiteral("Favor informar o período."));
    auto *tela = new TAnalisesDeOleoPorMesVisualizacao(ui::mainWindow());
    tela->MontarMeses(edtDe->date(), edtAte->date());
    return tela;
}

// The filter goes to Analises, the query on the database; Grade receives only the rows that passed
// it.
void TAnalisesDeOleoPorMes::AplicarFiltroNaQueryPrincipal()
{
    if (auto *tela = qobject_cast<TAnalisesDeOleoPorMesVisualizacao *>(TelaDeVisualizacao))
        AplicarFiltro(tela->Analises);
}

void TAnalisesDeOleoPorMes::PassarParametros()
{
    if (auto *tela = qobject_cast<TAnalisesDeOleoPorMesVisualizacao *>(TelaDeVisualizacao)) {
        // These dates are read from the same edits that gave MontarMeses its columns, so the
        // analyses returned fall in months that have a column, as long as the period is not
        // changed in between.
        tela->Analises.paramByName(QStringLiteral("DataIni")).setValue(Inicio(edtDe->date()));
        tela->Analises.paramByName(QStringLiteral("DataFim")).setValue(Fim(edtAte->date()));
    }
}

// The base class opens the datasets first, because MontarGrade walks through Analises. The grid is
// filled right after that, so its rows are ready when this returns.
void TAnalisesDeOleoPorMes::AbrirDataSets()
{
    TRelatorioFrp3::AbrirDataSets();
    if (auto *tela = qobject_cast<TAnalisesDeOleoPorMesVisualizacao *>(TelaDeVisualizacao))
        tela->MontarGrade();
}

// -- "Listagem de Óleos" --

QStringList TListagemDeOleos::ConsultaDosOleos()
{
    return {
        QString::fromUtf8("select * from (select Compartmod.Modelo, MODELOSM.Descricao, Compartmod.Compartimento, Compartsm.DESCRICAO as [Descrição compartimento],"),
        QString::fromUtf8(" Compartmodcp.Qtde, Compartmodcp.NUMREF as Codigo, Compartmod.Complemento"),
        QString::fromUtf8(" from COMPARTMODCP inner join COMPARTMOD on COMPARTMOD.Id_COMPARTMOD = COMPARTMODCP.Id_COMPARTMOD"),
        QString::fromUtf8(" inner join MODELOSM on MODELOSM.CODIGO = COMPARTMOD.Modelo inner join COMPARTSM on COMPARTSM.CODIGO = COMPARTMOD.Compartimento) t"),
        QStringLiteral("/*WHERE*/"),
        QStringLiteral("ORDER BY 1,3"),
    };
}

TListagemDeOleosVisualizacao::TListagemDeOleosVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorioFrp3(dono)
{
    // A plain list over one query. The column names in the layout must match the aliases of
    // ConsultaDosOleos, accents and spaces included, as in "Descrição compartimento".
    setObjectName(QStringLiteral("ListagemDeOleosVisualizacao"));
    setWindowTitle(QString::fromUtf8("Listagem de Óleos"));
    if (ModuloDados)
        Oleos.setConnection(&ModuloDados->Empresa);
    Oleos.setLockType(db::LockType::ReadOnly);
    Oleos.setSql(TListagemDeOleos::ConsultaDosOleos());
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Oleos);
    Relatorio.addDataset(QStringLiteral("Oleos"), Oleos);
    Consultas << &Oleos;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Landscape, QString::fromUtf8("Listagem de Óleos"), 1000);
    modelos::Colunas(pagina, QStringLiteral("Oleos"),
                     {{"Modelo", "Modelo", QStringLiteral("[Oleos.\"Modelo\"] - [Oleos.\"Descricao\"]"), 300},
                      {"Codigo", "Código", QStringLiteral("[Oleos.\"Codigo\"]"), 80, {}, true},
                      {"Compartimento", "Compartimento", QString::fromUtf8("[Oleos.\"Compartimento\"] - [Oleos.\"Descrição compartimento\"]"), 260},
                      {"Quantidade", "Quantidade", QStringLiteral("[FORMATFLOAT('#,##0.00', [Oleos.\"Qtde\"])]"), 90, {}, true},
                      {"Complemento", "Complemento", QStringLiteral("[Oleos.\"Complemento\"]"), 250}},
                     40);
    // every second line shaded
    Relatorio.hooks().beforeObject = [](report::Run &run, report::ReportObject &objeto) {
        if (objeto.name().startsWith(QStringLiteral("Det")))
            objeto.setFillColor(run.recordNumber() % 2 == 0 ? QColor(0xE1, 0xE1, 0xE1) : QColor());
    };
}

TListagemDeOleos::TListagemDeOleos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemDeOleos"));
    setWindowTitle(QString::fromUtf8("Listagem de Óleos"));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    QStringList campos = ConsultaDosOleos();
    // The marker is in capitals in this query and the replacement is case-sensitive, so both texts
    // must be written alike. If they differed, the condition would be missing and the window would
    // read the whole list just to get its columns.
    campos.replaceInStrings(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1=0"));
    Campos.setSql(campos);
    Campos.open();
    lblOrdem->hide();
    clbCampos->hide();
    Inicializar();
}

TVisualizacaoDeRelatorio *TListagemDeOleos::CriarTelaDeVisualizacao()
{
    return new TListagemDeOleosVisualizacao(ui::mainWindow());
}

// The filter is the only option this report passes to its preview.
void TListagemDeOleos::AplicarFiltroNaQueryPrincipal()
{
    if (auto *tela = qobject_cast<TListagemDeOleosVisualizacao *>(TelaDeVisualizacao))
        AplicarFiltro(tela->Oleos);
}

void AbrirRelatorioAnalisesDeOleo(std::unique_ptr<TSolicitante> solicitante)
{
    // An EAbort raised while the window is created or shown ends the opening quietly. Other
    // exceptions go on to the caller.
    try {
        MostrarForm(new TRelatorioAnalisesDeOleo(ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    }
}

void AbrirAnalisesDeOleoPorMes(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TAnalisesDeOleoPorMes(ui::mainWindow(), std::move(solicitante)));
}

void AbrirListagemDeOleos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeOleos(ui::mainWindow(), std::move(solicitante)));
}
