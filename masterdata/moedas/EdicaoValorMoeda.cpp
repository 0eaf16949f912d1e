#include "masterdata/moedas/EdicaoValorMoeda.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString MensagemPeriodoConferido = QStringLiteral("Data está no período já conferido");

QDate DataDoCampo(const db::Field *campo)
{
    if (!campo || campo->isNull())
        return {};
    const QDate data = campo->asDateTime().date();
    return DataVazia(data) ? QDate() : data;
}

QDate DataDoCampo(const db::Dataset &dataset, const QString &nome)
{
    return DataDoCampo(dataset.findField(nome));
}

bool FimDeSemana(const QDate &data)
{
    return data.dayOfWeek() == Qt::Saturday || data.dayOfWeek() == Qt::Sunday;
}

// Keeps the options of the window out of the base's change tracking: choosing an option is
// not an edit of the row.
void ForaDoRegistro(QWidget *controle)
{
    controle->setProperty("_edicaoConectada", true);
}

}

TEdicaoValorMoeda::TEdicaoValorMoeda(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoValorMoeda"));
    setWindowTitle(QStringLiteral("Moeda: Edição de Valor"));

    // The currency.
    auto *moeda = new QHBoxLayout;
    lblMoeda = new QLabel(QStringLiteral("Moeda"), this);
    lblMoeda->setObjectName(QStringLiteral("lblMoeda"));
    edtMoeda = new QLineEdit(this);
    edtMoeda->setObjectName(QStringLiteral("edtMoeda"));
    edtMoeda->setMaxLength(6);
    edtMoeda->setMaximumWidth(70);
    ForaDoRegistro(edtMoeda);
    edtMoeda->installEventFilter(this);
    cbxMoeda = new QComboBox(this);
    cbxMoeda->setObjectName(QStringLiteral("cbxMoeda"));
    cbxMoeda->setMinimumWidth(260);
    lblMoeda->setBuddy(edtMoeda);
    moeda->addWidget(lblMoeda);
    moeda->addWidget(edtMoeda);
    moeda->addWidget(cbxMoeda, 1);
    AreaCliente()->addLayout(moeda);

    pgcOP = new QTabWidget(this);
    pgcOP->setObjectName(QStringLiteral("pgcOP"));

    // Inclusão: the new value.
    tbsInclusao = new QWidget(pgcOP);
    tbsInclusao->setObjectName(QStringLiteral("tbsInclusao"));
    auto *inclusao = new QFormLayout(tbsInclusao);
    lblData = new QLabel(QStringLiteral("Data"), tbsInclusao);
    lblData->setObjectName(QStringLiteral("lblData"));
    edtData = new TDBDataHora(tbsInclusao);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->DefinirDataSource(&dtsTabelaEdicao);
    edtData->DefinirDataField(QStringLiteral("A05_DATMOE"));
    edtData->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    edtData->DefinirBotaoCalendario(true);
    lblValor = new QLabel(QStringLiteral("Valor"), tbsInclusao);
    lblValor->setObjectName(QStringLiteral("lblValor"));
    edtValor = new TDBEdicao(tbsInclusao);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->DefinirDataSource(&dtsTabelaEdicao);
    edtValor->DefinirDataField(QStringLiteral("A05_VALDIA"));
    inclusao->addRow(lblData, edtData);
    inclusao->addRow(lblValor, edtValor);
    pgcOP->addTab(tbsInclusao, QStringLiteral("Inclusão"));

    // Alteração: the stored values, corrected or deleted in place.
    tbsAlteracao = new QWidget(pgcOP);
    tbsAlteracao->setObjectName(QStringLiteral("tbsAlteracao"));
    auto *alteracao = new QVBoxLayout(tbsAlteracao);
    grdAltera = new TGradeEdicao(tbsAlteracao);
    grdAltera->setObjectName(QStringLiteral("grdAltera"));
    grdAltera->setDataSource(&dtsAltera);
    // the date is the row's, only its value is corrected
    grdAltera->setUseDatasetFields(false);
    grdAltera->setSelected({QStringLiteral("A05_DATMOE\t14\tData\tT"), QStringLiteral("A05_VALDIA\t16\tValor\tF")});
    alteracao->addWidget(grdAltera);
    pgcOP->addTab(tbsAlteracao, QStringLiteral("Alteração"));

    // Opções, kept per user.
    tbsOpcoes = new QWidget(pgcOP);
    tbsOpcoes->setObjectName(QStringLiteral("tbsOpcoes"));
    auto *opcoes = new QVBoxLayout(tbsOpcoes);
    rgpDIncluirData = new QGroupBox(QStringLiteral("Sugerir data ?"), tbsOpcoes);
    rgpDIncluirData->setObjectName(QStringLiteral("rgpDIncluirData"));
    auto *sugestoes = new QVBoxLayout(rgpDIncluirData);
    grpDIncluirData = new QButtonGroup(rgpDIncluirData);
    const char *const legendas[] = {"Sim, permitindo alteração", "Sim, mas não permitir alteração", "Não sugerir"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(legendas[i]), rgpDIncluirData);
        b->setObjectName(QStringLiteral("rbtSugestao%1").arg(i));
        ForaDoRegistro(b);
        grpDIncluirData->addButton(b, i);
        sugestoes->addWidget(b);
    }
    grpDIncluirData->button(sgNaoPermitirAlteracao)->setChecked(true);
    cbxSoDiasUteis = new QCheckBox(QStringLiteral("Só aceitar dias úteis"), tbsOpcoes);
    cbxSoDiasUteis->setObjectName(QStringLiteral("cbxSoDiasUteis"));
    cbxSoDiasUteis->setChecked(true);
    ForaDoRegistro(cbxSoDiasUteis);
    opcoes->addWidget(rgpDIncluirData);
    opcoes->addWidget(cbxSoDiasUteis);
    opcoes->addStretch();
    pgcOP->addTab(tbsOpcoes, QStringLiteral("Opções"));
    AreaCliente()->addWidget(pgcOP, 1);
    resize(460, 300);

    btnLocalizar->hide();
    btnIncluir->hide();
    btnExcluir->hide();

    // The datasets. The currencies, the holidays and the last date are read on the general
    // connection; the row being entered goes where the dictionary routes it.
    auto geral = [](db::Dataset &d) {
        if (ModuloDados) {
            ModuloDados->DoBeforeOpen(d);
            d.setConnection(&ModuloDados->Geral);
        }
    };
    auto aposAbrir = [](db::Dataset &d) {
        if (ModuloDados)
            ModuloDados->DoAfterOpen(d);
    };
    Lcba4.setSql(QStringLiteral("select A04_CODMOE, A04_DESMOE, A04_TIPMOE, A04_DATFEC from LCBA4 order by A04_CODMOE"));
    Lcba4.setLockType(db::LockType::ReadOnly);
    Feriados.setSql(QStringLiteral("select DATA,DESCRICAO,Fixo from FERIADOS ORDER BY DATA"));
    Feriados.setLockType(db::LockType::ReadOnly);
    qryUltimaData.setSql(QStringList{QStringLiteral("Select"), QStringLiteral("A05_DATMOE"), QStringLiteral("from LCBA5"),
                                     QStringLiteral("where"), QStringLiteral("A05_codmoe=:A04_codmoe"),
                                     QStringLiteral("order by A05_DATMOE DESC")});
    qryUltimaData.setLockType(db::LockType::ReadOnly);
    // The currency's code is part of the key the grid's changes are written by, so a change
    // never reaches the value of another currency on the same date.
    qryAltera.setSql(QStringList{QStringLiteral("Select"), QStringLiteral("a05_codmoe,"), QStringLiteral("a05_datmoe,"),
                                 QStringLiteral("a05_valdia"), QStringLiteral("from LCBA5"), QStringLiteral("where"),
                                 QStringLiteral("a05_codmoe=:a04_codmoe"), QStringLiteral("order by A05_DATMOE")});
    qryAltera.setLockType(db::LockType::Optimistic);
    qryAltera.setUpdateTable(QStringLiteral("LCBA5"));
    qryAltera.setKeyFields({QStringLiteral("A05_CODMOE"), QStringLiteral("A05_DATMOE")});
    for (db::Dataset *d : {&Lcba4, &Feriados, &qryUltimaData, &qryAltera}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Geral);
        d->beforeOpen.set(geral);
        d->afterOpen.set(aposAbrir);
        AdicionarComponente(*d);
    }
    AdicionarComponente(dstLcba4);
    AdicionarComponente(dtsAltera);
    qryAltera.afterOpen.chain([this](db::Dataset &d) { qryAlteraAfterOpen(d); });
    qryAltera.beforeInsert.set([](db::Dataset &) { throw EAbort(); });   // values are added on "Inclusão"
    qryAltera.beforeDelete.set([this](db::Dataset &d) { qryAlteraBeforeDelete(d); });
    dstLcba4.onDataChange.set([this](db::DataSource &, db::Field *campo) { dstLcba4DataChange(campo); });

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from LCBA5"), QStringLiteral("where 1=0")});
    TabelaEdicao.afterOpen.chain([this](db::Dataset &d) { TabelaEdicaoAfterOpen(d); });
    TabelaEdicao.afterInsert.set([this](db::Dataset &d) { TabelaEdicaoAfterInsert(d); });
    TabelaEdicao.beforePost.set([this](db::Dataset &d) { TabelaEdicaoBeforePost(d); });

    Memoria.addInteger(QStringLiteral("rgpDIncluirData.ItemIndex"), [this] { return int(Sugestao()); },
                       [this](int v) { DefinirSugestao(TSugestao(v)); });
    Memoria.addBoolean(QStringLiteral("cbxSoDiasUteis.Checked"), [this] { return cbxSoDiasUteis->isChecked(); },
                       [this](bool v) { cbxSoDiasUteis->setChecked(v); });

    connect(pgcOP, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TEdicaoValorMoeda::pgcOPChange"), [this] { AtualizarControles(); }));
    connect(grpDIncluirData, &QButtonGroup::idClicked, this,
            Protegido(this, QStringLiteral("TEdicaoValorMoeda::rgpDIncluirDataClick"), [this] { AtualizarControles(); }));
    connect(edtMoeda, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto != texto.toUpper()) {
            const int cursor = edtMoeda->cursorPosition();
            edtMoeda->setText(texto.toUpper());
            edtMoeda->setCursorPosition(cursor);
        }
    });
    connect(edtMoeda, &QLineEdit::editingFinished, this,
            Protegido(this, QStringLiteral("TEdicaoValorMoeda::edtMoedaExit"), [this] { EscolherMoeda(edtMoeda->text()); }));
    connect(cbxMoeda, &QComboBox::activated, this,
            Protegido(this, QStringLiteral("TEdicaoValorMoeda::cbxMoedaChange"),
                      [this] { EscolherMoeda(cbxMoeda->currentData().toString()); }));

    edtData->Loaded();
    edtValor->Loaded();

    // The options the operator left last time are in force for the first row already.
    MemoriaBeforeRestorePlacement();
    Memoria.restore();

    Lcba4.open();
    for (Lcba4.first(); !Lcba4.eof(); Lcba4.next())
        cbxMoeda->addItem(Lcba4.fieldByName(QStringLiteral("A04_DESMOE")).asString().trimmed(),
                          Lcba4.fieldByName(QStringLiteral("A04_CODMOE")).asString().trimmed());
    Lcba4.first();
    CarregarFeriados();

    Inicializar();
    if (Lcba4.isEmpty()) {
        MensagemErro(QStringLiteral("A tabela de moedas está vazia, para informar os valores é necessário primeiro incluir "
                                    "uma moeda. Para incluir uma moeda vá em Tabela/Moeda/Edição"));
        pgcOP->setEnabled(false);
        edtMoeda->setEnabled(false);
        cbxMoeda->setEnabled(false);
        AtualizarControles();
        return;
    }
    pgcOP->setCurrentWidget(tbsInclusao);
    SelecionarMoeda();
}

TEdicaoValorMoeda::~TEdicaoValorMoeda()
{
    // the grid and the data-aware controls go before the datasets they show, and the
    // datasets' handlers with them
    Inicializado = false;
    dstLcba4.onDataChange.clear();
    qryAltera.afterOpen.clear();
    qryAltera.beforeDelete.clear();
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

TEdicaoValorMoeda::TSugestao TEdicaoValorMoeda::Sugestao() const
{
    const int id = grpDIncluirData->checkedId();
    return id < 0 ? sgNaoPermitirAlteracao : TSugestao(id);
}

void TEdicaoValorMoeda::DefinirSugestao(TSugestao sugestao)
{
    if (QAbstractButton *b = grpDIncluirData->button(int(sugestao)))
        b->setChecked(true);
}

bool TEdicaoValorMoeda::SoDiasUteis() const
{
    return cbxSoDiasUteis->isChecked();
}

void TEdicaoValorMoeda::CarregarFeriados()
{
    feriados_.clear();
    feriadosFixos_.clear();
    Feriados.close();
    Feriados.open();
    db::CloseOnExit fechar(Feriados);
    for (Feriados.first(); !Feriados.eof(); Feriados.next()) {
        const QDate data = DataDoCampo(Feriados, QStringLiteral("DATA"));
        if (!data.isValid())
            continue;
        // a fixed holiday comes back every year, as the business-day procedures read it
        if (Feriados.fieldByName(QStringLiteral("Fixo")).asString().trimmed().toUpper() == u"S")
            feriadosFixos_.insert(data.month() * 100 + data.day());
        else
            feriados_.insert(data);
    }
}

bool TEdicaoValorMoeda::EhFeriado(const QDate &data) const
{
    return feriados_.contains(data) || feriadosFixos_.contains(data.month() * 100 + data.day());
}

void TEdicaoValorMoeda::MostrarMoeda()
{
    const QSignalBlocker bloqueio(cbxMoeda);
    edtMoeda->setText(MoedaAtual);
    cbxMoeda->setCurrentIndex(cbxMoeda->findData(MoedaAtual));
}

void TEdicaoValorMoeda::EscolherMoeda(const QString &codigo)
{
    const QString procurado = codigo.trimmed().toUpper();
    if (procurado.isEmpty() || procurado == MoedaAtual || !Lcba4.isActive()) {
        MostrarMoeda();
        return;
    }
    if (Lcba4.locate(QStringLiteral("A04_CODMOE"), procurado, int(db::LocateOption::CaseInsensitive)))
        return;
    // A code that is no currency stays in the box to be mended, the chosen currency kept
    // meanwhile; Esc puts the chosen one back.
    edtMoeda->selectAll();
    QPointer<QLineEdit> caixa(edtMoeda);
    QTimer::singleShot(0, edtMoeda, [caixa] {
        if (caixa)
            caixa->setFocus();
    });
    throw EErro(QString::fromUtf8("Valor informado no campo %1 não é permitido").arg(lblMoeda->text()));
}

bool TEdicaoValorMoeda::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtMoeda && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape
        && edtMoeda->text().trimmed().toUpper() != MoedaAtual) {
        MostrarMoeda();
        edtMoeda->selectAll();
        return true;
    }
    return TEdicaoBase::eventFilter(objeto, evento);
}

void TEdicaoValorMoeda::dstLcba4DataChange(db::Field *campo)
{
    // a move to another currency row, not the change of a field
    if (campo || !Inicializado || selecionando_)
        return;
    SelecionarMoeda();
}

void TEdicaoValorMoeda::SelecionarMoeda()
{
    if (!Lcba4.isActive() || Lcba4.isEmpty())
        return;
    const QString codigo = Lcba4.fieldByName(QStringLiteral("A04_CODMOE")).asString().trimmed();
    if (codigo == MoedaAtual) {
        MostrarMoeda();
        return;
    }
    TValorTemporario selecionando(selecionando_, true, false);
    MoedaAtual = codigo;
    // the letter as stored: only "M" is monthly
    ValorDiario = Lcba4.fieldByName(QStringLiteral("A04_TIPMOE")).asString().trimmed() != u"M";
    DataFechamento = DataDoCampo(Lcba4, QStringLiteral("A04_DATFEC"));
    qryUltimaData.close();
    qryUltimaData.paramByName(QStringLiteral("A04_codmoe")).setValue(MoedaAtual);
    qryUltimaData.open();
    UltimaData = qryUltimaData.isEmpty() ? QDate() : DataDoCampo(qryUltimaData, QStringLiteral("A05_DATMOE"));
    qryUltimaData.close();
    MostrarMoeda();
    if (qryAltera.isActive()) {
        GravarAlteracaoDaGrade();
        qryAltera.close();
        qryAltera.paramByName(QStringLiteral("a04_codmoe")).setValue(MoedaAtual);
        qryAltera.open();
    }
    // The row typed for another currency is dropped.
    {
        TValorTemporario naoInterativo(Interativo, false);
        DataSetsCancel();
    }
    AbrirNovoregistro();
}

QDate TEdicaoValorMoeda::SugerirData()
{
    if (UltimaData.isValid()) {
        QDate data;
        if (ValorDiario) {
            data = UltimaData.addDays(1);
            if (SoDiasUteis())
                while (FimDeSemana(data) || EhFeriado(data))
                    data = data.addDays(1);
        } else {
            // a day the next month lacks becomes its last day
            data = SomarMeses(UltimaData, 1);
        }
        if (!DataFechamento.isValid() || data > DataFechamento)
            return data;
    }
    const QDate servidor = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    if (!DataFechamento.isValid() || servidor > DataFechamento)
        return servidor;
    // the closing day itself is already closed
    return DataFechamento.addDays(1);
}

void TEdicaoValorMoeda::VerificarPeriodoConferido(const QDate &data) const
{
    if (data.isValid() && DataFechamento.isValid() && data <= DataFechamento)
        throw EErro(MensagemPeriodoConferido);
}

void TEdicaoValorMoeda::TabelaEdicaoAfterOpen(db::Dataset &dataset)
{
    if (db::Field *codigo = dataset.findField(QStringLiteral("A05_CODMOE")))
        codigo->setRequired(false);
    if (db::Field *data = dataset.findField(QStringLiteral("A05_DATMOE")))
        data->onValidate.set([this](db::Field &f) { TabelaEdicaoA05_DATMOEValidate(f); });
}

void TEdicaoValorMoeda::TabelaEdicaoA05_DATMOEValidate(db::Field &campo)
{
    VerificarPeriodoConferido(DataDoCampo(&campo));
}

void TEdicaoValorMoeda::TabelaEdicaoAfterInsert(db::Dataset &dataset)
{
    if (MoedaAtual.isEmpty() || Sugestao() == sgNaoSugerir)
        return;
    db::Field &data = dataset.fieldByName(QStringLiteral("A05_DATMOE"));
    data.setValue(SugerirData().startOfDay());
    AtualizarControles();
    // a row holding only the suggestion has nothing to lose
    GuardarValorPadrao(data);
}

void TEdicaoValorMoeda::TabelaEdicaoBeforePost(db::Dataset &dataset)
{
    dataset.fieldByName(QStringLiteral("A05_CODMOE")).setValue(MoedaAtual);
    if (!ValorDiario) {
        db::Field &data = dataset.fieldByName(QStringLiteral("A05_DATMOE"));
        const QDate dia = DataDoCampo(&data);
        if (dia.isValid() && dia.day() != 1)
            data.setValue(PrimeiroDiaDoMes(dia).startOfDay());
    }
}

bool TEdicaoValorMoeda::PodeGravar()
{
    return !MoedaAtual.isEmpty();
}

void TEdicaoValorMoeda::AntesDeGravarRegistro()
{
    if (!PodeGravar())
        throw EErro(QStringLiteral("Escolha a moeda antes de informar o valor"));
    if (TabelaEdicao.fieldByName(QStringLiteral("A05_VALDIA")).isNull())
        throw EErro(QStringLiteral("O campo \"Valor\" deve ser preenchido."));
    if (!ValorDiario || !SoDiasUteis())
        return;
    const QDate data = DataDoCampo(TabelaEdicao, QStringLiteral("A05_DATMOE"));
    if (!data.isValid())
        return;
    if (FimDeSemana(data))
        throw EErro(QStringLiteral("A data informada cai num fim de semana, para incluí-la é necessário desmarcar a opção "
                                   "\"Só aceitar dias úteis\" na guia de \"Opções\""));
    if (EhFeriado(data))
        throw EErro(QStringLiteral("A data informada cai num feriado, para incluí-la é necessário desmarcar a opção "
                                   "\"Só aceitar dias úteis\" na guia de \"Opções\""));
}

void TEdicaoValorMoeda::AposIncluir()
{
    const QDate gravada = DataDoCampo(TabelaEdicao, QStringLiteral("A05_DATMOE"));
    if (gravada.isValid() && (!UltimaData.isValid() || gravada > UltimaData))
        UltimaData = gravada;
    AbrirNovoregistro();
    if (!isVisible())
        return;
    if (edtData->isEnabled())
        edtData->setFocus();
    else
        edtValor->setFocus();
}

void TEdicaoValorMoeda::qryAlteraAfterOpen(db::Dataset &dataset)
{
    SelecionarMoeda();
    if (db::Field *codigo = dataset.findField(QStringLiteral("A05_CODMOE")))
        codigo->setVisible(false);
    if (db::Field *data = dataset.findField(QStringLiteral("A05_DATMOE"))) {
        data->setReadOnly(true);
        data->setDisplayFormat(ValorDiario ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mmmm/yyyy"));
    }
    if (db::Field *valor = dataset.findField(QStringLiteral("A05_VALDIA"))) {
        valor->onValidate.set([this](db::Field &f) { qryAlteraA05_VALDIAValidate(f); });
        // what is typed in the grid is written at once, row by row
        valor->onChange.set([this](db::Field &) {
            QPointer<TEdicaoValorMoeda> janela(this);
            QTimer::singleShot(0, this, [janela] {
                if (janela)
                    ExecutarProtegido(janela, QStringLiteral("TEdicaoValorMoeda::qryAlteraPost"),
                                      [janela] { janela->GravarAlteracaoDaGrade(); });
            });
        });
    }
    AtualizarControles();
}

void TEdicaoValorMoeda::qryAlteraA05_VALDIAValidate(db::Field &campo)
{
    VerificarPeriodoConferido(DataDoCampo(campo.dataset(), QStringLiteral("A05_DATMOE")));
}

void TEdicaoValorMoeda::qryAlteraBeforeDelete(db::Dataset &dataset)
{
    // a value of the closed period stays as it was checked
    VerificarPeriodoConferido(DataDoCampo(dataset, QStringLiteral("A05_DATMOE")));
}

void TEdicaoValorMoeda::GravarAlteracaoDaGrade()
{
    if (!qryAltera.isActive())
        return;
    if (qryAltera.state() == db::DatasetState::Edit || qryAltera.state() == db::DatasetState::Insert) {
        if (qryAltera.modified())
            qryAltera.post();
        else
            qryAltera.cancel();
    }
}

void TEdicaoValorMoeda::AtualizarControles()
{
    if (atualizando_ || !Interativo || !TabelaEdicao.isActive())
        return;
    TValorTemporario atualizando(atualizando_, true, false);
    edtData->setEnabled(Sugestao() != sgNaoPermitirAlteracao);
    // A daily value by its date, picked from the calendar too; a monthly one by its month.
    edtData->DefinirDisplayFormat(ValorDiario ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mmmm/yyyy"));
    edtData->DefinirBotaoCalendario(ValorDiario);
    edtData->setToolTip(ValorDiario ? QString() : QStringLiteral("O valor é gravado no primeiro dia do mês"));
    const bool alteracao = pgcOP->currentWidget() == tbsAlteracao;
    if (alteracao && pgcOP->isEnabled()) {
        if (!qryAltera.isActive()) {
            qryAltera.paramByName(QStringLiteral("a04_codmoe")).setValue(MoedaAtual);
            qryAltera.open();
        }
        if (db::Field *data = qryAltera.findField(QStringLiteral("A05_DATMOE")))
            data->setDisplayFormat(ValorDiario ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mmmm/yyyy"));
    } else if (qryAltera.isActive()) {
        GravarAlteracaoDaGrade();
        qryAltera.close();
    }
    const bool editando = TabelaEdicao.state() == db::DatasetState::Insert || TabelaEdicao.state() == db::DatasetState::Edit;
    btnAplicar->setEnabled(pgcOP->currentWidget() == tbsInclusao && pgcOP->isEnabled() && editando &&
                           TabelaEdicao.modified() && PodeGravar());
}

void TEdicaoValorMoeda::FormCloseQuery(bool &podeFechar)
{
    // a value changed in the grid is written before the window goes
    if (!ExecutarProtegido(this, QStringLiteral("TEdicaoValorMoeda::FormCloseQuery"), [this] { GravarAlteracaoDaGrade(); })) {
        podeFechar = false;
        return;
    }
    TEdicaoBase::FormCloseQuery(podeFechar);
}

void AbrirEdicaoValorMoeda(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoValorMoeda(ui::mainWindow(), std::move(solicitante)));
}
