/*
 * Builds the editing window of an internal lubrication note and keeps the note, its items and the
 * vehicle's data consistent while the operator types. The constructor wires the datasets, controls
 * and handlers; afterwards, field changes arrive through the data source's change event and are
 * passed to a handler for the vehicle, the issue date or the reading. These share the Veiculo
 * module, which must have the note's vehicle selected before readings are checked or accumulated,
 * and the compartment query, reopened for that vehicle. The before-post handlers fill in what the
 * operator does not type and check the quantities. The flag calculando_ marks the window's own
 * writes, so that they do not start the change handlers again.
 */
#include "fleet/combustivel/Lubrificacao.h"

#include "fleet/Veiculo.h"
#include "fleet/combustivel/RegrasDaLubrificacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <cmath>

namespace lubrificacao_editor {

// Accented field names used for binding, lookup and the comparisons of the change handler; they
// must match the column names spelled in the queries below.
const QString kVeiculo = QString::fromUtf8("Veículo");
const QString kOdometro = QString::fromUtf8("Odômetro");

// Runs a query and gives the first column of its first row. No connection or no row gives a null
// QVariant, which callers turn into 0 with toInt or test with isNull, so a missing value and a
// stored 0 look alike after the conversion.
QVariant valorDoEditor(db::Connection *c, const QString &sql, const QVariantMap &parametros = {})
{
    if (!c)
        return {};
    db::Dataset d(QStringLiteral("qryLubrificacaoValor"));
    d.setConnection(c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

}

using namespace lubrificacao_editor;

// The order matters: handlers are attached before TabelaEdicao opens, so the first record already
// passes through them, and the operator's restriction is put into the equipment query before that
// query is opened and its lists are loaded.
TLubrificacao::TLubrificacao(QWidget *dono, const QString &modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("Lubrificacao"));
    const bool cadastro = modo == u"Cadastro";
    setWindowTitle(cadastro ? QString::fromUtf8("Manutenção de lubrificações") : QString::fromUtf8("Edição de lubrificações"));
    db::Connection *c = ModuloDados ? &ModuloDados->Empresa : nullptr;
    for (db::Dataset *d : {&TabelaEdicao, &Docrecit, &Equipamentos, &qryCompartimento})
        if (c)
            d->setConnection(c);
    // The type condition leaves the editor empty for a number that belongs to another kind of
    // document. The same text is written by AntesDePostarNota and filtered by LocalizarRegistro;
    // changing it in one place alone would make saved notes impossible to find or reopen.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from docrec where numint=:CHAVE"),
                                    QString::fromUtf8("and tipo='Lubrificação interna'")});
    Equipamentos.setLockType(db::LockType::ReadOnly);
    Equipamentos.setSql(QString::fromUtf8("select e.Veículo, e.Prefixo, e.Descrição, e.Local, l.FILIAL as Filial from EQUIPAMENTOS e "
                                          "left join LOCAL l on l.LOCAL = e.Local order by e.Prefixo"));
    qryCompartimento.setLockType(db::LockType::ReadOnly);
    // Lists the compartments of the vehicle's model that have at least one product with a quantity
    // above zero. Using exists instead of a join keeps one row per compartment even when several
    // products fit it, so the lookup by Id_COMPARTMOD stays unambiguous.
    qryCompartimento.setSql(QString::fromUtf8(
        "select m.Id_COMPARTMOD, c.CODIGO, c.DESCRICAO, c.Tipo from COMPARTMOD m inner join COMPARTSM c on c.CODIGO = m.Compartimento "
        "inner join Veículo v on v.MODELO = m.Modelo where v.Veículo = :Veiculo "
        "and exists (select 1 from COMPARTMODCP p where p.Id_COMPARTMOD = m.Id_COMPARTMOD and p.Qtde > 0) order by c.DESCRICAO"));

    // The item stores the Id_COMPARTMOD in COMPARTIMENTO; this field and the next translate it
    // into the code and description of the compartment. They depend on qryCompartimento holding
    // the rows of the note's vehicle, which is why that query is reopened whenever the vehicle
    // changes.
    db::Field &codigo = Docrecit.addField(QStringLiteral("CodigoCompartimento"), db::FieldType::String, 10);
    codigo.setKind(db::FieldKind::Lookup);
    codigo.keyFields = QStringLiteral("COMPARTIMENTO");
    codigo.lookupDataset = &qryCompartimento;
    codigo.lookupKeyFields = QStringLiteral("Id_COMPARTMOD");
    codigo.lookupResultField = QStringLiteral("CODIGO");
    db::Field &descricao = Docrecit.addField(QStringLiteral("DescricaoCompartimento"), db::FieldType::String, 40);
    descricao.setKind(db::FieldKind::Lookup);
    descricao.keyFields = QStringLiteral("COMPARTIMENTO");
    descricao.lookupDataset = &qryCompartimento;
    descricao.lookupKeyFields = QStringLiteral("Id_COMPARTMOD");
    descricao.lookupResultField = QStringLiteral("DESCRICAO");
    // The parameter has the name of the note's key field, and the master source set below is the
    // note's, so the items listed follow the current note.
    Docrecit.setSql(QStringList{QStringLiteral("select * from docrecit"), QStringLiteral("where numint=:NUMINT")});
    Docrecit.setLockType(db::LockType::BatchOptimistic);
    Docrecit.setTag(0);
    Docrecit.setMasterSource(&dtsTabelaEdicao);
    Docrecit.beforePost.set([this](db::Dataset &d) { AntesDePostarItem(d); });
    AdicionarComponente(dtsDocrecit);
    AdicionarComponente(Docrecit);
    AdicionarComponente(Equipamentos);
    AdicionarComponente(qryCompartimento);

    edtNumint = new TDBChave(this);
    edtNumint->setObjectName(QStringLiteral("edtNumint"));
    edtNumint->DefinirDataSource(&dtsTabelaEdicao);
    edtNumint->SearchField = QStringLiteral("NUMINT");
    edtDataemi = new TDBDataHora(this);
    edtDataemi->setObjectName(QStringLiteral("edtDataemi"));
    edtDataemi->DefinirDataSource(&dtsTabelaEdicao);
    edtDataemi->DefinirDataField(QStringLiteral("DATAEMI"));
    cbxEquipamento = new TDBEdicaoPesquisa(this);
    cbxEquipamento->setObjectName(QStringLiteral("cbxEquipamento"));
    cbxEquipamento->DefinirDataSource(&dtsTabelaEdicao);
    cbxEquipamento->DefinirDataField(kVeiculo);
    cbxEquipamento->LookupField = kVeiculo;
    cbxEquipamento->Selected = {QStringLiteral("Prefixo\t10\tPrefixo"), QString::fromUtf8("Descrição\t40\tDescrição")};
    cbxEquipamento->DefinirLookupTable(&Equipamentos);
    // the same equipment by its description, beside the prefix
    cbxDescricaoEquipamento = new TDBEdicaoPesquisa(this);
    cbxDescricaoEquipamento->setObjectName(QStringLiteral("cbxDescricaoEquipamento"));
    cbxDescricaoEquipamento->DefinirDataSource(&dtsTabelaEdicao);
    cbxDescricaoEquipamento->DefinirDataField(kVeiculo);
    cbxDescricaoEquipamento->LookupField = kVeiculo;
    cbxDescricaoEquipamento->Selected = {QString::fromUtf8("Descrição\t40\tDescrição"), QStringLiteral("Prefixo\t10\tPrefixo")};
    cbxDescricaoEquipamento->DefinirLookupTable(&Equipamentos);
    edtLeitura = new TDBEdicao(this);
    edtLeitura->setObjectName(QStringLiteral("edtLeitura"));
    edtLeitura->DefinirDataSource(&dtsTabelaEdicao);
    edtLeitura->DefinirDataField(kOdometro);
    edtAcumulado = new QLineEdit(this);
    edtAcumulado->setObjectName(QStringLiteral("edtAcumulado"));
    edtAcumulado->setReadOnly(true);
    edtAcumulado->setFocusPolicy(Qt::NoFocus);
    grdItens = new TGradeEdicao(this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setSelected({QStringLiteral("CodigoCompartimento\t10\tCompartimento"), QString::fromUtf8("DescricaoCompartimento\t30\tDescrição"),
                           QStringLiteral("QTDE\t10\tQuantidade"), QString::fromUtf8("ModoDeLubrificação\t6\tTroca")});
    // the exchange is a box to tick: T ticked, R not
    grdItens->setControlType({QString::fromUtf8("ModoDeLubrificação;CheckBox;T;R")});
    grdItens->setDataSource(&dtsDocrecit);

    auto *campos = new QFormLayout;
    const auto linha = [&](const QString &rotulo, QWidget *w) {
        auto *l = new QLabel(rotulo, this);
        l->setBuddy(w);
        campos->addRow(l, w);
    };
    linha(QString::fromUtf8("Número interno"), edtNumint);
    linha(QString::fromUtf8("Data de emissão"), edtDataemi);
    auto *equipamento = new QHBoxLayout;
    equipamento->addWidget(cbxEquipamento, 1);
    equipamento->addWidget(cbxDescricaoEquipamento, 3);
    auto *rotuloEquipamento = new QLabel(QStringLiteral("Equipamento"), this);
    rotuloEquipamento->setBuddy(cbxEquipamento);
    campos->addRow(rotuloEquipamento, equipamento);
    auto *leitura = new QHBoxLayout;
    leitura->addWidget(edtLeitura);
    leitura->addWidget(new QLabel(QStringLiteral("Acumulado"), this));
    leitura->addWidget(edtAcumulado);
    auto *rotuloLeitura = new QLabel(QStringLiteral("Leitura"), this);
    rotuloLeitura->setBuddy(edtLeitura);
    campos->addRow(rotuloLeitura, leitura);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addWidget(grdItens, 1);
    resize(620, 420);
    if (!cadastro)
        btnExcluir->hide();

    // A null field means the change is not about one single field, so there is nothing to
    // dispatch. Changes made while calculando_ is set, or while the note is not being edited, are
    // ignored too; otherwise a computed reading would be checked as if the operator had typed it.
    dtsTabelaEdicao.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        if (!campo || calculando_ || !TabelaEdicao.isEditing())
            return;
        const QString nome = campo->fieldName();
        if (nome.compare(kVeiculo, Qt::CaseInsensitive) == 0)
            VeiculoMudou();
        else if (nome.compare(QStringLiteral("DATAEMI"), Qt::CaseInsensitive) == 0)
            DataMudou();
        else if (nome.compare(kOdometro, Qt::CaseInsensitive) == 0)
            VerificarLeitura(false);
    });
    TabelaEdicao.beforePost.chain([this](db::Dataset &d) { AntesDePostarNota(d); });
    // Each arrival at a record starts a new comparison: the stored reading becomes the remembered
    // one and mudou_ goes back to false. The vehicle is selected before MostrarAcumulado, which
    // would otherwise accumulate with the vehicle of the previous record.
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) {
        mudou_ = false;
        const QVariant veiculo = TabelaEdicao.isEmpty() ? QVariant() : TabelaEdicao.fieldByName(kVeiculo).value();
        leituraLembrada_ = TabelaEdicao.isEmpty() ? QVariant() : TabelaEdicao.fieldByName(kOdometro).value();
        if (veiculo.toInt() > 0 && ModuloDados) {
            CriarModuloVeiculo();
            Veiculo->SelecionarVeiculo(veiculo.toInt());
            qryCompartimento.close();
            qryCompartimento.paramByName(QStringLiteral("Veiculo")).setValue(veiculo);
            qryCompartimento.open();
        }
        MostrarAcumulado();
    });
    // A new note has no reading yet, so the total of the note shown before must not stay on
    // screen.
    TabelaEdicao.afterInsert.chain([this](db::Dataset &) { edtAcumulado->clear(); });

    edtNumint->Loaded();
    edtDataemi->Loaded();
    cbxEquipamento->Loaded();
    cbxDescricaoEquipamento->Loaded();
    edtLeitura->Loaded();
    // the equipment of the operator's places only, their codes bound
    TListaRestricao locais;
    const TRestricaoSQL restricao = ModuloDados ? MontarRestricaoOperador(locais, QString(), QStringLiteral("e.Local"), troLocal) : TRestricaoSQL{};
    if (!restricao.Condicao.trimmed().isEmpty()) {
        // The whole query is replaced because the condition has to stand before the order by. The
        // columns must stay the same as in the unrestricted query: the lookups use prefix and
        // description, and AntesDePostarNota copies Local and Filial from here.
        Equipamentos.setSql(QString::fromUtf8("select e.Veículo, e.Prefixo, e.Descrição, e.Local, l.FILIAL as Filial from EQUIPAMENTOS e "
                                              "left join LOCAL l on l.LOCAL = e.Local where ")
                            + restricao.Condicao + QStringLiteral(" order by e.Prefixo"));
        PassarParametrosDaRestricao(Equipamentos, restricao);
    }
    // entering an empty date proposes yesterday's server date
    edtDataemi->OnEnter.chain([this](QObject *) {
        // Leaves when there is no record to fill or the date is already set. A null date yields an
        // invalid QDate, which compares lower than any valid one and so counts as empty, as does
        // 30 December 1899, the zero of the classic date-time count.
        if (!ModuloDados || !TabelaEdicao.isActive() || (!TabelaEdicao.isEditing() && TabelaEdicao.isEmpty())
            || TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date() > QDate(1899, 12, 30))
            return;
        if (!TabelaEdicao.isEditing())
            TabelaEdicao.edit();
        // With a server date of 10 March this writes 9 March at 00:00. The note is in edit by now,
        // so the change event runs DataMudou, which derives DATSAI from the proposed date.
        TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(ModuloDados->ObterDataServidor().addDays(-1), QTime(0, 0)));
        focusNextChild();
    });
    if (ModuloDados) {
        Equipamentos.open();
        cbxEquipamento->CarregarLista();
        cbxDescricaoEquipamento->CarregarLista();
        // Vehicle 0 stands for no vehicle, so the query the item lookups read is already open
        // before an equipment is chosen.
        qryCompartimento.paramByName(QStringLiteral("Veiculo")).setValue(0);
        qryCompartimento.open();
    }
    TabelaEdicao.open();
    if (ModuloDados)
        Docrecit.open();
    Inicializar();
}

// Fills the shared search grid with a query and lets it return the choice through edtNumint. The
// key column and the order by passed to Editar refer to the alias [Número], so renaming it in the
// select means renaming it there as well. The operator's condition uses the alias Local of the
// joined table and is added with "and" only when it is not blank.
void TLubrificacao::LocalizarRegistro()
{
    TListaRestricao locais;
    const TRestricaoSQL restricao = ModuloDados ? MontarRestricaoOperador(locais, QString(), QStringLiteral("Local.Local"), troLocal) : TRestricaoSQL{};
    TEdicaoTabelaEmGrid &grade = ObterEdicaoTabelaEmGrid();
    grade.Encerrar();
    grade.Consulta = QString::fromUtf8(
                         "select d.NUMINT as [Número], d.DATSAI as Data, d.LOCAL as Local, Local.DESCLOC as [Descrição do local], "
                         "d.Odômetro as [Marcação], e.PREFIXO as Prefixo, v.Descrição as [Descrição], d.Veículo as [Veículo], "
                         "v.MODELO as Modelo, m.DESCRICAO as [Descrição do modelo] "
                         "from DOCREC d inner join EQUIPSM e on e.Veículo = d.Veículo inner join Veículo v on v.Veículo = d.Veículo "
                         "left outer join MODELOSM m on m.CODIGO = v.MODELO left outer join LOCAL Local on Local.LOCAL = d.LOCAL "
                         "where d.Tipo = 'Lubrificação interna'")
                     + (restricao.Condicao.trimmed().isEmpty() ? QString() : QStringLiteral(" and ") + restricao.Condicao);
    for (const auto &p : restricao.Parametros)
        grade.Parametros.insert(p.first, p.second);
    grade.Editar(QStringLiteral("DOCREC"), edtNumint, QString::fromUtf8("Nota de lubrificação interna: Localizar"), QString::fromUtf8("Número"),
                 false, QString::fromUtf8("order by [Número] desc"));
}

// Joins the day typed in DATAEMI with the present time of the server, or of this machine when
// there is no data module. A note dated 5 March and handled at 14:30 gets 5 March 14:30, so the
// time part depends on when this is called, not on anything typed.
QDateTime TLubrificacao::MomentoDaNota() const
{
    const QDate dia = TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date();
    const QTime hora = ModuloDados ? ModuloDados->ObterDataHoraServidor().time() : QTime::currentTime();
    return QDateTime(dia, hora);
}

// For a vehicle whose meter unit is "D", the reading is not typed but computed from the issue date
// and the acquisition date. Both the vehicle and the date handler call this, since either change
// alters the result.
void TLubrificacao::LeituraEmDiasDoVeiculo()
{
    const int veiculo = TabelaEdicao.fieldByName(kVeiculo).asInteger();
    if (veiculo < 1 || !Veiculo)
        return;
    Veiculo->SelecionarVeiculo(veiculo);
    if (!Veiculo->qryInfoVeiculo.isActive() || Veiculo->qryInfoVeiculo.isEmpty())
        return;
    const bool dias = Veiculo->qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString().trimmed().toUpper() == u"D";
    // Set in both directions, because the vehicle chosen before may have left the field disabled.
    edtLeitura->setEnabled(!dias);
    if (!dias)
        return;
    const QDate aquisicao = Veiculo->qryInfoVeiculo.fieldByName(QString::fromUtf8("DataDeAquisição")).asDateTime().date();
    // Writing the reading below would raise the change event and run VerificarLeitura; the guard
    // clears the flag on every way out, an exception included.
    calculando_ = true;
    const auto fim = qScopeGuard([this] { calculando_ = false; });
    TabelaEdicao.fieldByName(kOdometro).setValue(
        LeituraEmDias(TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date(), aquisicao));
}

// Selects the vehicle in the module first, then reopens the compartments for its model, and last
// computes the reading for meters in days. A cleared vehicle is passed as 0, which empties the
// compartment list instead of leaving that of the previous one.
void TLubrificacao::VeiculoMudou()
{
    CriarModuloVeiculo();
    const QVariant veiculo = TabelaEdicao.fieldByName(kVeiculo).value();
    Veiculo->SelecionarVeiculo(veiculo.toInt());
    qryCompartimento.close();
    qryCompartimento.paramByName(QStringLiteral("Veiculo")).setValue(veiculo.isNull() ? QVariant(0) : veiculo);
    qryCompartimento.open();
    LeituraEmDiasDoVeiculo();
}

// DATSAI is renewed first because VerificarLeitura and MostrarAcumulado read the moment from it,
// not from DATAEMI. The inner block ends the calculando_ period before the check begins.
void TLubrificacao::DataMudou()
{
    calculando_ = true;
    {
        const auto fim = qScopeGuard([this] { calculando_ = false; });
        TabelaEdicao.fieldByName(QStringLiteral("DATSAI")).setValue(MomentoDaNota());
    }
    // A reading that is empty or zero has nothing to be checked against the new date; the small
    // limit stands in for a comparison with exact zero.
    if (TabelaEdicao.fieldByName(kOdometro).asFloat() > 0.0000004)
        VerificarLeitura(true);
    CriarModuloVeiculo();
    LeituraEmDiasDoVeiculo();
}

// Decides whether the reading counts as changed and hands that, with the vehicle, the moment and
// the remembered reading, to the lubrication rules. It runs when the reading or the date changes
// and again before saving. The accumulated value is refreshed last, so an exception from the rules
// leaves the old one showing.
void TLubrificacao::VerificarLeitura(bool peloCampoData)
{
    // The module is dereferenced below, so it has to be created before the check.
    CriarModuloVeiculo();
    if (peloCampoData)
        mudou_ = true;
    const QVariant leitura = TabelaEdicao.fieldByName(kOdometro).value();
    // The tolerance keeps floating-point noise from counting as a change: 1500 remembered and 1520
    // typed sets the flag, an equal value does not. Typing 1500 again does not clear it; mudou_
    // returns to false when a record is scrolled to.
    if (!leitura.isNull() && !leituraLembrada_.isNull() && std::fabs(leitura.toDouble() - leituraLembrada_.toDouble()) > 0.0000004)
        mudou_ = true;
    // Without a remembered reading, as on a new note, there is nothing to compare with and the
    // reading is treated as changed.
    if (leituraLembrada_.isNull())
        mudou_ = true;
    VerificarLeituraDaLubrificacao(*Veiculo, TabelaEdicao.fieldByName(kVeiculo).asInteger(), leitura,
                                   TabelaEdicao.fieldByName(QStringLiteral("DATSAI")).asDateTime(), leituraLembrada_, mudou_);
    MostrarAcumulado();
}

// Shows the accumulated value for the current reading at the note's moment. It blanks the box when
// the record, the vehicle, the reading or the module is lacking, so it can be called at any stage
// of the editing.
void TLubrificacao::MostrarAcumulado()
{
    TAmpulheta ampulheta;
    if (!TabelaEdicao.isActive() || (TabelaEdicao.isEmpty() && !TabelaEdicao.isEditing()) || TabelaEdicao.fieldByName(kVeiculo).isNull()
        || TabelaEdicao.fieldByName(kOdometro).isNull() || !Veiculo) {
        edtAcumulado->clear();
        return;
    }
    const double acumulado = Veiculo->ObterAcumulado(TabelaEdicao.fieldByName(kOdometro).asFloat(),
                                                     TabelaEdicao.fieldByName(QStringLiteral("DATSAI")).asDateTime());
    edtAcumulado->setText(NumeroDaMensagem(acumulado));
}

// Completes the note just before it is posted with the fields that have no control in the window.
void TLubrificacao::AntesDePostarNota(db::Dataset &nota)
{
    nota.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("I"));
    const QVariant veiculo = nota.fieldByName(kVeiculo).value();
    if (!Equipamentos.isActive())
        Equipamentos.open();
    // The place and branch come from the equipment's row, found by moving the cursor of
    // Equipamentos. When the vehicle is null or not in that list, which may be restricted to the
    // operator's places, both fields keep the values they had.
    if (!veiculo.isNull() && Equipamentos.locate(kVeiculo, veiculo)) {
        nota.fieldByName(QStringLiteral("LOCAL")).setValue(Equipamentos.fieldByName(QStringLiteral("Local")).value());
        nota.fieldByName(QStringLiteral("FILIAL")).setValue(Equipamentos.fieldByName(QStringLiteral("Filial")).value());
    }
    calculando_ = true;
    const auto fim = qScopeGuard([this] { calculando_ = false; });
    // Stamped again at posting, so the stored time is that of the posting and not that of the last
    // date change.
    nota.fieldByName(QStringLiteral("DATSAI")).setValue(MomentoDaNota());
    nota.fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Lubrificação interna"));
}

// Completes an item and checks its quantity before posting. The default product is read first and
// its absence raises the error before any field is written.
void TLubrificacao::AntesDePostarItem(db::Dataset &itens)
{
    db::Connection *c = TabelaEdicao.connection();
    // A null result converts to 0, so an unset parameter and a missing connection both end in the
    // error below.
    const int produto = valorDoEditor(c, QStringLiteral("select max(ProdutoPadraoLubrificacao) from PEMPRESA")).toInt();
    if (produto <= 0)
        throw EErro(QString::fromUtf8("É preciso informar o produto padrão para lubrificação na guia Manutenção nas Opções do sistema."));
    if (!TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).isNull())
        itens.fieldByName(QStringLiteral("NUMINT")).setValue(TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).value());
    itens.fieldByName(QStringLiteral("NUMREF")).setValue(produto);
    itens.fieldByName(QStringLiteral("VALOR")).setValue(1);
    db::Field &modo = itens.fieldByName(QString::fromUtf8("ModoDeLubrificação"));
    // "R" is the value of the unticked box in the grid, so an item whose box was never touched is
    // stored as not exchanged. This comes before the quantity check, which receives the mode.
    if (modo.asString().trimmed().isEmpty())
        modo.setValue(QStringLiteral("R"));
    const QVariant quantidade = itens.fieldByName(QStringLiteral("QTDE")).value();
    // An item without a quantity is accepted as it is; there is nothing to compare with the
    // capacity.
    if (quantidade.isNull())
        return;
    // the capacity of the product the item carries, not of whichever product comes first
    const int compartimento = itens.fieldByName(QStringLiteral("COMPARTIMENTO")).asInteger();
    // If the compartment lists the default product with 6 and another with 8, the limit is based
    // on 6. If it lists only others, with 5 and 8, the null result leads to the query below, which
    // gives 8.
    QVariant capacidade = c ? CapacidadeDoProdutoNoCompartimento(*c, compartimento, produto) : QVariant();
    // a compartment that does not list the default lubricant is measured by its largest product
    if (capacidade.isNull())
        capacidade = valorDoEditor(c, QStringLiteral("select max(Qtde) from COMPARTMODCP where Id_COMPARTMOD = :C"),
                                {{QStringLiteral("C"), compartimento}});
    VerificarQuantidadeLubrificada(quantidade, capacidade.toDouble(), c ? PorcentagemMaximaDeReposicao(*c) : 0, modo.asString());
}

// Repeats the check at saving, since a reading that was never touched raises no change event.
// Passing false keeps the saving itself from marking the reading as changed.
void TLubrificacao::AntesDeGravarRegistro()
{
    VerificarLeitura(false);
}

// The module may not exist when no vehicle was ever selected, hence the test.
void TLubrificacao::AposGravarRegistro()
{
    if (Veiculo)
        Veiculo->ReabrirVeiculo();
}

// The window is created as a child of the main window. When its construction ends uninitialised it
// is deleted here, since it would otherwise live on unseen until the main window closes.
void AbrirLubrificacao(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TLubrificacao(ui::mainWindow(), modo, std::move(solicitante));
    if (janela->NaoInicializado()) {
        delete janela;
        return;
    }
    MostrarForm(janela);
}
