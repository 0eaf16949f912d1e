#include "Repositorio/forms/consulta/ConsultaTabela.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/core/TextoDigitado.h"
#include "Repositorio/forms/janela/Conteineres.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/ControlesDesligados_p.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/consulta/ReescritaConsulta.h"
#include "Repositorio/forms/controles/TiposDeCampo_p.h"
#include "platform/db/FieldFormat.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

TDialogoDeFiltro &dialogoDeFiltro()
{
    static TDialogoDeFiltro d;
    return d;
}

TViewsDaConsulta &viewsDaConsulta()
{
    static TViewsDaConsulta v;
    return v;
}

const QString MarcaDoFinal = QStringLiteral(" desc--ift");

// The filter's typed values travel as parameters of these names, never as statement text.
const QString PrefixoDoFiltro = QStringLiteral("FiltroDaConsulta");

// The order of a column by its result name: field numbers follow the grid's order, which
// the data dictionary rearranges, not the statement's.
QString OrdemDoCampo(const db::Field &campo)
{
    return QStringLiteral(" order by [") + QString(campo.fieldName()).replace(u']', QStringLiteral("]]")) + u']';
}

bool EhNomeSimples(const QString &texto)
{
    if (texto.isEmpty() || !(texto[0].isLetter() || texto[0] == u'_'))
        return false;
    for (QChar c : texto)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

bool EhData(db::FieldType t)
{
    using T = db::FieldType;
    return t == T::Date || t == T::DateTime || t == T::TimeStamp;
}

// The "zero" of a date-time as the system stores it: 30/12/1899.
QDateTime DataZero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QVariant ValorDigitado(const db::Field &campo, const QString &texto)
{
    if (EhInteiro(campo.dataType())) {
        bool ok = false;
        const qlonglong v = texto.trimmed().toLongLong(&ok);
        return ok ? v : 0LL;
    }
    if (EhReal(campo.dataType())) {
        const QVariant v = db::parseNumber(texto);
        return v.isValid() ? v.toDouble() : 0.0;
    }
    if (EhData(campo.dataType())) {
        const QDateTime d = db::parseDateTimeText(texto);
        return d.isValid() ? d : DataZero();
    }
    return texto;
}

db::FieldType TipoDoParametro(db::FieldType t)
{
    if (EhInteiro(t))
        return db::FieldType::Integer;
    if (EhReal(t))
        return db::FieldType::Float;
    if (EhData(t))
        return db::FieldType::DateTime;
    return db::FieldType::String;
}

}

TDialogoDeFiltro DefinirDialogoDeFiltro(TDialogoDeFiltro dialogo)
{
    TDialogoDeFiltro antes = std::move(dialogoDeFiltro());
    dialogoDeFiltro() = std::move(dialogo);
    return antes;
}

TViewsDaConsulta DefinirViewsDaConsulta(TViewsDaConsulta views)
{
    TViewsDaConsulta antes = std::move(viewsDaConsulta());
    viewsDaConsulta() = std::move(views);
    return antes;
}

// ---------------------------------------------------------------------------------------------

TConsultaTabela::TConsultaTabela(QWidget *dono, bool iniciar, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    MontarTela();
    if (iniciar)
        Inicializar();
}

TConsultaTabela::TConsultaTabela(QWidget *dono, bool iniciar, const QString &comando, const QString &titulo,
                                 const QVariantMap &parametros)
    : TJanela(dono, false)
{
    MontarTela();
    TituloDaJanela = titulo;
    ComandoSQL = comando;
    AbertaPorSQL = true;
    if (TemControleSolicitante()) {
        TituloDaJanela.clear();
    } else {
        setObjectName(CriarIdentificadorValido(this, QStringLiteral("ConsultaTabela")));
        setProperty("HelpContext", 31);
    }
    ptrPesquisa = &tblBase;
    FixarParametros(tblBase, parametros);
    if (TituloDaJanela.isEmpty()) {
        const TInfoTabelaDicionario *info = ObterInfoTabela(ExtrairTabelaDoSQL(comando));
        if (info)
            TituloDaJanela = info->Descricao
                             + (TemControleSolicitante() ? QStringLiteral(": Pesquisa") : QStringLiteral(": Consulta"));
        else
            TituloDaJanela = QStringLiteral("Consulta Banco de Dados");
    }
    CaminhoDaMemoria = SubstituirTexto(TituloDaJanela, QStringLiteral(":"), QStringLiteral(" "));
    if (QObject *controle = ControleSolicitante.data()) {
        CaminhoDaMemoria += QStringLiteral(" de ") + controle->objectName();
        QObject *donoDoControle = ui::owner(controle);
        if (!donoDoControle)
            if (auto *w = qobject_cast<QWidget *>(controle))
                donoDoControle = w->window() != w ? w->window() : nullptr;
        if (donoDoControle)
            CaminhoDaMemoria += QStringLiteral(" da tela ") + donoDoControle->objectName();
    }
    if (!CaminhoDaMemoria.isEmpty())
        Memoria.setPath(CaminhoDaMemoria + u'\\');
    if (iniciar)
        Inicializar();
}

std::unique_ptr<TConsultaTabela> TConsultaTabela::LocalizaTabela(QWidget *dono, bool iniciar, db::Dataset &dataset,
                                                                 const QString &caminho)
{
    auto janela = std::make_unique<TConsultaTabela>(dono, false);
    janela->LiberarAoFechar = false;   // the caller frees it
    janela->CaminhoDaMemoria = caminho;
    janela->DataSetExterno = &dataset;
    janela->setObjectName(CriarIdentificadorValido(janela.get(), QStringLiteral("LocalizaTabela")));
    janela->setProperty("HelpContext", 32);
    janela->ptrPesquisa = &dataset;
    if (!caminho.isEmpty())
        janela->Memoria.setPath(caminho + u'\\');
    if (iniciar)
        janela->Inicializar();
    return janela;
}

TConsultaTabela::~TConsultaTabela()
{
    // The grid is a child widget and outlives the data source member: let go of it first.
    if (grdBase)
        grdBase->setDataSource(nullptr);
    dtsBase.setDataset(nullptr);
}

bool TConsultaTabela::TemControleSolicitante() const { return !ControleSolicitante.isNull(); }

void TConsultaTabela::MontarTela()
{
    setObjectName(QStringLiteral("ConsultaTabela"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    setProperty("HelpContext", 30);
    setMinimumSize(606, 170);
    resize(640, 400);

    tblBase.setName(QStringLiteral("tblBase"));
    tblBase.setLockType(db::LockType::ReadOnly);
    tblBase.setCommandTimeout(0);
    if (ModuloDados)
        ModuloDados->LigarDataSet(tblBase);

    // The panels and the grid stand on the window layer, where the customisation wraps and
    // splits them; the bars keep the height of their contents.
    pnlSuperior = CriarPainelAlinhado(this, QStringLiteral("pnlSuperior"), ui::Align::Top);
    auto *sup = new QHBoxLayout(pnlSuperior);
    sup->setContentsMargins(6, 6, 6, 6);
    lblIrPara = new QLabel(QStringLiteral("Ir para:"), pnlSuperior);
    lblIrPara->setObjectName(QStringLiteral("lblIrPara"));
    edtValor = new QLineEdit(pnlSuperior);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    // Squeezed by the controls beside it, the box once had room for two letters.
    edtValor->setMinimumWidth(edtValor->fontMetrics().averageCharWidth() * 20);
    lblEm = new QLabel(QStringLiteral("em"), pnlSuperior);
    lblEm->setObjectName(QStringLiteral("lblEm"));
    cbxCampoDaOrdem = new QComboBox(pnlSuperior);
    cbxCampoDaOrdem->setObjectName(QStringLiteral("cbxCampoDaOrdem"));
    cbxCampoDaOrdem->setEditable(false);
    cbxCampoDaOrdem->setMinimumWidth(150);
    cbxIrPara = new QCheckBox(QStringLiteral("&Busca automática"), pnlSuperior);
    cbxIrPara->setObjectName(QStringLiteral("cbxIrPara"));
    cbxIrPara->setFocusPolicy(Qt::ClickFocus);
    lblLimite = new QLabel(QStringLiteral("Mostrar:"), pnlSuperior);
    lblLimite->setObjectName(QStringLiteral("lblLimite"));
    edtLimite = new QSpinBox(pnlSuperior);
    edtLimite->setObjectName(QStringLiteral("edtLimite"));
    edtLimite->setRange(0, 999999);
    edtLimite->setSingleStep(1);
    edtLimite->setSpecialValueText(QStringLiteral("<Todos>"));
    edtLimite->setKeyboardTracking(false);
    btnFiltrar = new QPushButton(QStringLiteral("&Filtrar..."), pnlSuperior);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    lblIrParaFinal = new QLabel(QStringLiteral("Ir para o final"), pnlSuperior);
    lblIrParaFinal->setObjectName(QStringLiteral("lblIrParaFinal"));
    lblIrParaFinal->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblIrParaFinal->setCursor(Qt::PointingHandCursor);
    lblIrParaFinal->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(lblIrPara), static_cast<QWidget *>(edtValor), static_cast<QWidget *>(lblEm),
                       static_cast<QWidget *>(cbxCampoDaOrdem), static_cast<QWidget *>(cbxIrPara),
                       static_cast<QWidget *>(lblLimite), static_cast<QWidget *>(edtLimite),
                       static_cast<QWidget *>(btnFiltrar), static_cast<QWidget *>(lblIrParaFinal)}) {
        // Captions keep their whole width; the window grows rather than cut them.
        if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))
            w->setMinimumWidth(w->sizeHint().width());
        sup->addWidget(w, w == edtValor ? 1 : 0);
    }
    AjustarAoConteudo(pnlSuperior);

    grdBase = new ui::DatasetGrid(this);
    grdBase->setObjectName(QStringLiteral("grdBase"));
    grdBase->setDataSource(&dtsBase);
    ui::setAlign(grdBase, ui::Align::Client);
    btnDoGridBase = new QPushButton(grdBase);
    btnDoGridBase->setObjectName(QStringLiteral("btnDoGridBase"));
    btnDoGridBase->setFocusPolicy(Qt::NoFocus);
    btnDoGridBase->setGeometry(0, 0, 12, grdBase->fontMetrics().height() + 6);

    pnlInferior = CriarPainelAlinhado(this, QStringLiteral("pnlInferior"), ui::Align::Bottom);
    auto *inf = new QHBoxLayout(pnlInferior);
    inf->setContentsMargins(6, 4, 6, 4);
    btnIncluir = new QPushButton(QStringLiteral("&Incluir..."), pnlInferior);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnOK = new QPushButton(QStringLiteral("OK"), pnlInferior);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlInferior);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnConfigurar = new QPushButton(QStringLiteral("&Configurar..."), pnlInferior);
    btnConfigurar->setObjectName(QStringLiteral("btnConfigurar"));
    inf->addWidget(btnIncluir);
    inf->addStretch(1);
    inf->addWidget(btnOK);
    inf->addWidget(btnCancelar);
    inf->addWidget(btnConfigurar);
    AjustarAoConteudo(pnlInferior);

    edtValor->installEventFilter(this);

    Memoria.addBoolean(QStringLiteral("cbxIrPara.Checked"), [this] { return cbxIrPara->isChecked(); },
                       [this](bool v) {
                           const QSignalBlocker b(cbxIrPara);
                           cbxIrPara->setChecked(v);
                       });
    Memoria.addInteger(QStringLiteral("edtLimite.Value"), [this] { return edtLimite->value(); },
                       [this](int v) {
                           const QSignalBlocker b(edtLimite);
                           edtLimite->setValue(v);
                       });
    Memoria.addStrings(QStringLiteral("Info.Strings"), [this] { return Info; }, [this](const QStringList &l) { Info = l; });

    connect(edtValor, &QLineEdit::textEdited, this, [this] {
        modificado_ = true;
        btnOK->setDefault(cbxIrPara->isChecked());
        if (cbxIrPara->isChecked() && Pronto)
            ExecutarProtegido(this, QStringLiteral("TConsultaTabela.edtValorChange"), [this] { BuscarPeloTexto(); });
    });
    connect(cbxIrPara, &QCheckBox::toggled, this, [this](bool ligado) {
        if (ligado && Pronto)
            ExecutarProtegido(this, QStringLiteral("TConsultaTabela.cbxIrParaClick"), [this] { BuscarPeloTexto(); });
    });
    connect(edtLimite, &QSpinBox::valueChanged, this, [this] {
        if (Pronto && !atualizandoLimite_)
            ExecutarProtegido(this, QStringLiteral("TConsultaTabela.edtLimiteChange"), [this] { AplicarLimiteDaCaixa(); });
    });
    connect(cbxCampoDaOrdem, &QComboBox::currentIndexChanged, this, [this] {
        ExecutarProtegido(this, QStringLiteral("TConsultaTabela.cbxCampoDaOrdemChange"), [this] { AplicarOrdem(); });
    });
    connect(grdBase, &ui::DatasetGrid::titleClicked, this, [this](db::Field *campo) {
        ExecutarProtegido(this, QStringLiteral("TConsultaTabela.grdBaseTitleButtonClick"), [this, campo] {
            const int i = campo ? cbxCampoDaOrdem->findText(campo->displayLabel(), Qt::MatchExactly) : -1;
            if (i >= 0 && i != cbxCampoDaOrdem->currentIndex())
                cbxCampoDaOrdem->setCurrentIndex(i);   // applies the order
            else if (i >= 0)
                AplicarOrdem();
        });
    });
    connect(grdBase, &ui::DatasetGrid::recordActivated, this, [this] {
        if (TemControleSolicitante() || DataSetExterno)
            ExecutarProtegido(this, QStringLiteral("TConsultaTabela.grdBaseDblClick"), [this] { EscolherRegistro(); });
    });
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TConsultaTabela.btnOKClick"), [this] { EscolherRegistro(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TConsultaTabela.btnIncluirClick"), [this] { IncluirRegistro(); }));
    connect(btnConfigurar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TConsultaTabela.btnConfigurarClick"), [this] { Configurar(); }));
    connect(btnFiltrar, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(this, QStringLiteral("TConsultaTabela.btnFiltrarClick"), [this] {
            if (!dialogoDeFiltro() || !ptrPesquisa)
                return;
            QString texto = TextoDoFiltro;
            if (dialogoDeFiltro()(this, texto, *ptrPesquisa)) {
                TextoDoFiltro = texto;
                AplicarFiltro();
            }
        });
    });
    connect(btnDoGridBase, &QPushButton::clicked, this, [this] {
        ExecutarProtegido(this, QStringLiteral("TConsultaTabela.btnDoGridBaseClick"), [this] {
            if (!ptrPesquisa || !ptrPesquisa->isActive())
                return;
            QDialog dlg(this);
            dlg.setObjectName(QStringLiteral("dlgDetalheDoRegistro"));
            dlg.setWindowTitle(windowTitle());
            auto *form = new QFormLayout(&dlg);
            for (int i = 0; i < ptrPesquisa->fieldCount(); ++i) {
                const db::Field &f = ptrPesquisa->field(i);
                if (f.visible())
                    form->addRow(f.displayLabel() + u':', new QLabel(f.displayText(), &dlg));
            }
            auto *botoes = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
            connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
            form->addRow(botoes);
            ui::runModal(&dlg);
        });
    });
}

QString TConsultaTabela::ValorDoInfo(const QString &nome) const
{
    const QString prefixo = nome + u'=';
    for (const QString &linha : Info)
        if (linha.startsWith(prefixo, Qt::CaseInsensitive))
            return linha.mid(prefixo.size());
    return {};
}

bool TConsultaTabela::AplicarViewSalva()
{
    return viewsDaConsulta().aplicar ? viewsDaConsulta().aplicar(*this) : false;
}

void TConsultaTabela::Configurar()
{
    if (viewsDaConsulta().configurar)
        viewsDaConsulta().configurar(*this);
}

void TConsultaTabela::MemoriaBeforeRestorePlacement()
{
    TJanela::MemoriaBeforeRestorePlacement();
    if (!CaminhoDaMemoria.isEmpty()) {
        Memoria.setPath(CaminhoDaMemoria + u'\\');
        ConfigurarMemoriaRegistro(Memoria, StorageRegistry);
    }
}

QString TConsultaTabela::TextoDoControleSolicitante() const
{
    QObject *controle = ControleSolicitante.data();
    if (!controle)
        return {};
    if (auto *pesquisa = qobject_cast<TDBEdicaoPesquisa *>(controle))
        return pesquisa->currentText();
    return ObterTextoDoControle(controle);
}

void TConsultaTabela::Inicializar()
{
    if (!ptrPesquisa)
        throw EErro(QStringLiteral("ptrPesquisa deve ser iniciado com a TADODataSet do grid base"));
    if (legendaProjetada_.isNull())
        legendaProjetada_ = windowTitle();
    ComandoBase = RemoverOrdem(ptrPesquisa->sqlText());
    RestaurarMemorias();
    LimiteAtual = edtLimite->value() > 0 || ptrPesquisa->isActive() ? edtLimite->value() : -1;

    if (DataSetExterno)
        btnFiltrar->hide();
    else
        btnFiltrar->setEnabled(bool(dialogoDeFiltro()));
    if (!TemControleSolicitante() && !DataSetExterno && !BotoesAjustados) {
        btnOK->hide();
        btnCancelar->setText(QStringLiteral("Fechar"));
        btnConfigurar->setText(QStringLiteral("Configurar..."));
        BotoesAjustados = true;
    }

    const QString tituloDaView = ValorDoInfo(QStringLiteral("TituloDaView"));
    if (!tituloDaView.isEmpty()) {
        setWindowTitle(tituloDaView);
    } else if (AbertaPorSQL) {
        setWindowTitle(TituloDaJanela);
    } else if (DataSetExterno) {
        const TInfoTabelaDicionario *info = ObterInfoTabela(ExtrairTabelaDoSQL(ptrPesquisa->sqlText()));
        setWindowTitle(info ? info->Descricao + QStringLiteral(": Localizar registro") : QStringLiteral("Localizar registro"));
    } else {
        setWindowTitle(legendaProjetada_
                       + (TemControleSolicitante() ? QStringLiteral(": Pesquisa") : QStringLiteral(": Consulta")));
    }

    CampoBuscado = ValorDoInfo(QStringLiteral("CampoBuscadoNaView"));
    NomeDaView = ValorDoInfo(QStringLiteral("View"));

    bool aplicada = false;
    if (!ptrPesquisa->isActive() && !NomeDaView.isEmpty())
        aplicada = AplicarViewSalva();
    if (!aplicada && !ptrPesquisa->isActive() && AbertaPorSQL) {
        ptrPesquisa->setSql(ComandoSQL);
        ComandoBase = RemoverOrdem(ComandoSQL);
        ptrPesquisa->setSql(AplicarLimite(ptrPesquisa->sqlText()));
        ptrPesquisa->open();
    }

    dtsBase.setDataset(ptrPesquisa);
    grdBase->setDataSource(&dtsBase);

    if (!ptrPesquisa->isActive()) {
        Pronto = true;
        LimiteAtual = -1;
        try {
            AplicarLimiteDaCaixa();
        } catch (...) {
            Pronto = false;
            throw;
        }
        Pronto = false;
    }

    const QString ordemDaView = ValorDoInfo(QStringLiteral("OrdemDaView"));
    if (!ordemDaView.isEmpty())
        NomeCampoOrdem = ordemDaView;

    int desejada = -1;
    {
        const QSignalBlocker b(cbxCampoDaOrdem);
        cbxCampoDaOrdem->clear();
        for (int i = 0; i < ptrPesquisa->fieldCount(); ++i) {
            const db::Field &f = ptrPesquisa->field(i);
            if (!f.visible() || f.dataType() == db::FieldType::Memo)
                continue;
            cbxCampoDaOrdem->addItem(f.displayLabel(), f.fieldName());
            if (!ordemDaView.isEmpty() && desejada < 0
                && (f.fieldName().compare(NomeCampoOrdem, Qt::CaseInsensitive) == 0
                    || f.displayLabel().compare(NomeCampoOrdem, Qt::CaseInsensitive) == 0))
                desejada = cbxCampoDaOrdem->count() - 1;
        }
        cbxCampoDaOrdem->setCurrentIndex(-1);
    }

    if (TemControleSolicitante())
        edtValor->setText(TextoDoControleSolicitante());
    modificado_ = false;

    if (desejada < 0) {
        if (cbxCampoDaOrdem->count() > 0)
            cbxCampoDaOrdem->setCurrentIndex(0);
    } else {
        cbxCampoDaOrdem->setCurrentIndex(desejada);
    }

    if (!TemControleSolicitante()) {
        btnIncluir->hide();
    } else {
        btnIncluir->show();
        const TInfoDoControle info = ObterInfoDoControle(ControleSolicitante.data());
        bool habilitado = true;
        if (JanelaExiste(NumeroDaJanelaSolicitante) && info.menuInsert.isEmpty())
            habilitado = false;
        if (!PodeIncluirPeloControle(ControleSolicitante.data()))
            habilitado = false;
        btnIncluir->setEnabled(habilitado);
    }

    if (DataSetExterno)
        btnConfigurar->hide();

    Pronto = true;
    TJanela::InicializarCustomizacao();
}

QString TConsultaTabela::AplicarLimite(const QString &comando)
{
    return ::AplicarLimite(comando, edtLimite->value());
}

void TConsultaTabela::DefinirCampoOrdemPeloNome()
{
    if (!ptrPesquisa)
        return;
    // After a reopen the fields are new: the old pointer is never kept.
    CampoOrdem = NomeCampoOrdem.isEmpty() || !ptrPesquisa->isActive() ? nullptr : ptrPesquisa->findField(NomeCampoOrdem);
}

void TConsultaTabela::BuscarPeloTexto()
{
    if (!CampoOrdem)
        return;
    if (!TextoPesquisavel())
        return;
    if ((CampoOrdem->dataType() == db::FieldType::Date || CampoOrdem->dataType() == db::FieldType::DateTime)
        && edtValor->text().size() < 8)
        return;
    ExecutarBusca();
    modificado_ = false;
}

bool TConsultaTabela::TextoPesquisavel()
{
    // A pasted control character is taken out of the box and named; the rest of what the
    // operator typed stays for the next search.
    const QString texto = edtValor->text();
    const qsizetype i = PosicaoDoCaractereDeControle(texto);
    if (i < 0)
        return true;
    const QChar recusado = texto[i];
    const int cursor = edtValor->cursorPosition();
    const QString limpo = SemCaracteresDeControle(texto);
    edtValor->setText(limpo);
    edtValor->setCursorPosition(std::min(int(limpo.size()), std::max(0, cursor - int(texto.size() - limpo.size()))));
    MensagemErro(MensagemDeCaractereDeControle(recusado));
    return false;
}

void TConsultaTabela::ExecutarBusca()
{
    TAmpulheta ampulheta;
    if (!ptrPesquisa || !CampoOrdem)
        return;
    if (!TextoDoFiltro.isEmpty()) {
        PosicionarNoFiltro();
        return;
    }
    const QString ordem = OrdemDoCampo(*CampoOrdem);
    const QString texto = edtValor->text();
    QString condicao;
    const db::FieldType tipo = CampoOrdem->dataType();
    if (!texto.isEmpty()) {
        QString expressao = ObterExpressaoDaColuna(ptrPesquisa->sqlText(), *CampoOrdem).trimmed();
        if (EhNomeSimples(expressao))
            expressao = u'[' + expressao + u']';
        condicao = expressao + QStringLiteral(" >= :PARAMETRO");
    }
    const QVariant valor = texto.isEmpty() ? QVariant() : ValorDigitado(*CampoOrdem, texto);
    {
        ControlesDesligados desligados(*ptrPesquisa);
        ptrPesquisa->close();
        CampoOrdem = nullptr;
        ptrPesquisa->setSql(AplicarLimite(InserirCondicao(ComandoBase, condicao) + ordem));
        if (!texto.isEmpty()) {
            // What the operator typed travels as a parameter, never as statement text.
            db::Param &p = ptrPesquisa->paramByName(QStringLiteral("PARAMETRO"));
            p.setDirection(db::ParamDirection::Input);
            p.setType(TipoDoParametro(tipo));
            p.setValue(valor);
        }
        try {
            ptrPesquisa->open();
        } catch (const std::exception &e) {
            grdBase->hide();
            MostrarExcecaoNucleo(this, e, QStringLiteral("TConsultaTabela.ExecutarBusca"));
            ptrPesquisa->setSql(ComandoBase);
            try {
                ptrPesquisa->open();
            } catch (const std::exception &e2) {
                MostrarExcecaoNucleo(this, e2, QStringLiteral("TConsultaTabela.ExecutarBusca"));
                grdBase->show();
                return;
            }
        }
        grdBase->show();
        DefinirCampoOrdemPeloNome();
        if (CampoOrdem)
            MoverColunaParaInicio(*grdBase, *CampoOrdem);
    }
}

void TConsultaTabela::PosicionarNoFiltro()
{
    const QString texto = edtValor->text();
    if (texto.isEmpty() || !CampoOrdem || !ptrPesquisa->isActive())
        return;
    const db::FieldType tipo = CampoOrdem->dataType();
    const QString nome = CampoOrdem->fieldName();
    if (tipo == db::FieldType::String || tipo == db::FieldType::WideString) {
        const QString cortado = CampoOrdem->size() > 0 ? texto.left(CampoOrdem->size()) : texto;
        ptrPesquisa->locate(nome, cortado, int(db::LocateOption::CaseInsensitive) | int(db::LocateOption::PartialKey));
    } else if (EhInteiro(tipo) || EhReal(tipo)) {
        ptrPesquisa->locate(nome, ValorDigitado(*CampoOrdem, texto));
    } else {
        ptrPesquisa->locate(nome, texto);
    }
}

void TConsultaTabela::AplicarOrdem()
{
    if (!ptrPesquisa || !ptrPesquisa->isActive())
        return;
    NomeCampoOrdem = cbxCampoDaOrdem->currentText();
    if (NomeCampoOrdem.isEmpty() && ptrPesquisa->fieldCount() > 0)
        NomeCampoOrdem = ptrPesquisa->field(0).displayLabel();
    db::Field *novo = nullptr;
    for (int i = 0; i < ptrPesquisa->fieldCount(); ++i) {
        db::Field &f = ptrPesquisa->field(i);
        if (!f.visible())
            continue;
        if (!CampoOrdem)
            CampoOrdem = &f;
        if (f.displayLabel() == NomeCampoOrdem) {
            novo = &f;
            NomeCampoOrdem = f.fieldName();
            break;
        }
    }
    if (!novo)
        return;
    CampoOrdem = novo;
    const QString sql = ptrPesquisa->sqlText();
    const QString atual = CampoDaOrdem(sql);
    int posicao = PosicaoNoResultado(sql, novo->fieldName());
    // behind a "*" the open result itself tells where the column stands
    if (posicao <= 0 && novo->resultColumn() >= 0)
        posicao = novo->resultColumn() + 1;
    const bool mesma = !atual.isEmpty()
                       && (atual.compare(novo->fieldName(), Qt::CaseInsensitive) == 0
                           || (posicao > 0 && atual == QString::number(posicao)));
    if (mesma)
        return;
    // An active filter keeps its condition when the order changes.
    const TCondicaoParametrizada filtro =
        TextoDoFiltro.isEmpty() ? TCondicaoParametrizada{} : ParametrizarCondicao(MontarFiltroSQL(TextoDoFiltro, *ptrPesquisa), PrefixoDoFiltro);
    const QString ordem = OrdemDoCampo(*novo);
    ControlesDesligados desligados(*ptrPesquisa);
    ptrPesquisa->close();
    CampoOrdem = nullptr;
    ptrPesquisa->setSql(AplicarLimite(InserirCondicao(ComandoBase, filtro.texto) + ordem));
    PassarValoresDoFiltro(*ptrPesquisa, filtro);
    ptrPesquisa->setCommandTimeout(0);
    ptrPesquisa->open();
    lblIrParaFinal->setText(QStringLiteral("Ir para o final"));
    DefinirCampoOrdemPeloNome();
    if (CampoOrdem)
        MoverColunaParaInicio(*grdBase, *CampoOrdem);
}

void TConsultaTabela::AplicarLimiteDaCaixa()
{
    if (!Pronto || !ptrPesquisa)
        return;
    const int valor = edtLimite->value();   // the box keeps itself within 0 .. 999999
    if (valor == LimiteAtual)
        return;
    LimiteAtual = valor;
    TAmpulheta ampulheta;
    ptrPesquisa->close();
    CampoOrdem = nullptr;
    ptrPesquisa->setSql(AplicarLimite(ptrPesquisa->sqlText()));
    ptrPesquisa->open();
    DefinirCampoOrdemPeloNome();
}

void TConsultaTabela::IrParaOFinal()
{
    if (!ptrPesquisa)
        return;
    TAmpulheta ampulheta;
    ControlesDesligados desligados(*ptrPesquisa);
    const QString ordem = CampoOrdem ? OrdemDoCampo(*CampoOrdem) : QString();
    ptrPesquisa->close();
    CampoOrdem = nullptr;
    QString sql = ptrPesquisa->sqlText();
    const qsizetype marca = sql.indexOf(MarcaDoFinal);
    if (marca >= 0) {
        sql = sql.left(marca);
        lblIrParaFinal->setText(QStringLiteral("Ir para o final"));
    } else {
        // DESC turns the closing ORDER BY around; without one there is nothing to turn.
        if (CampoDaOrdem(sql).isEmpty())
            sql += ordem;
        sql += MarcaDoFinal;
        lblIrParaFinal->setText(QStringLiteral("Ir para o início"));
    }
    ptrPesquisa->setSql(sql);
    try {
        ptrPesquisa->open();
    } catch (const std::exception &e) {
        grdBase->hide();
        MostrarExcecaoNucleo(this, e, QStringLiteral("TConsultaTabela.lblIrParaFinalClick"));
        lblIrParaFinal->setText(QStringLiteral("Ir para o final"));
        ptrPesquisa->setSql(ComandoBase);
        grdBase->show();
        ptrPesquisa->open();
    }
    DefinirCampoOrdemPeloNome();
    grdBase->show();
}

void TConsultaTabela::AplicarFiltro()
{
    if (!ptrPesquisa)
        return;
    TAmpulheta ampulheta;
    db::Field *ordemAntes = CampoOrdem;
    const QString ordem = ordemAntes ? OrdemDoCampo(*ordemAntes) : QString();
    const TCondicaoParametrizada condicao = ptrPesquisa->isActive()
                                                ? ParametrizarCondicao(MontarFiltroSQL(TextoDoFiltro, *ptrPesquisa), PrefixoDoFiltro)
                                                : TCondicaoParametrizada{};
    ptrPesquisa->close();
    CampoOrdem = nullptr;
    QString sql;
    if (condicao.texto.trimmed().isEmpty()) {
        TextoDoFiltro.clear();
        sql = ComandoBase;
    } else {
        sql = InserirCondicao(ComandoBase, condicao.texto);
    }
    sql += ordem;
    ptrPesquisa->setSql(AplicarLimite(sql));
    PassarValoresDoFiltro(*ptrPesquisa, condicao);
    try {
        ptrPesquisa->open();
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(this, e, QStringLiteral("TConsultaTabela.btnFiltrarClick"));
        ptrPesquisa->setSql(AplicarLimite(ComandoBase));
        ptrPesquisa->open();
    }
    DefinirCampoOrdemPeloNome();
    if (CampoOrdem)
        MoverColunaParaInicio(*grdBase, *CampoOrdem);
}

void TConsultaTabela::EscolherRegistro()
{
    const int ok = int(ui::ModalResult::Ok);
    if (DataSetExterno) {
        ui::setModalResult(this, ok);
        return;
    }
    if (TemControleSolicitante()) {
        QString campo;
        if (!CampoBuscado.isEmpty() && ptrPesquisa) {
            if (ptrPesquisa->findField(CampoBuscado)) {
                campo = CampoBuscado;
            } else {
                for (int i = 0; i < ptrPesquisa->fieldCount(); ++i)
                    if (ptrPesquisa->field(i).displayLabel().compare(CampoBuscado, Qt::CaseInsensitive) == 0) {
                        campo = ptrPesquisa->field(i).fieldName();
                        break;
                    }
            }
        }
        if (ptrPesquisa)
            DevolverRegistroAoSolicitante(*ptrPesquisa, campo);
    }
    if (ui::isShownModally(this))
        ui::setModalResult(this, ok);
    else
        close();
}

void TConsultaTabela::IncluirRegistro()
{
    if (!TemControleSolicitante()) {
        close();
        return;
    }
    btnIncluir->setEnabled(false);
    if (!JanelaExiste(NumeroDaJanelaSolicitante))
        return;
    QObject *controle = ControleSolicitante.data();
    ComponenteEditado = qobject_cast<QWidget *>(controle);
    struct Limpar {
        ~Limpar() { ComponenteEditado = nullptr; }
    } limpar;
    const TInfoDoControle info = ObterInfoDoControle(controle);
    if (info.menuInsert.isEmpty())
        return;
    if (QAction *item = ObterItemDoMenu(info.menuInsert)) {
        close();
        item->trigger();
    }
}

void TConsultaTabela::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5) {
        event->accept();
        btnOK->setDefault(true);
        ExecutarProtegido(this, QStringLiteral("TConsultaTabela.FormKeyDown"), [this] {
            if (!ptrPesquisa)
                return;
            ptrPesquisa->close();
            CampoOrdem = nullptr;
            ptrPesquisa->open();
            DefinirCampoOrdemPeloNome();
        });
        modificado_ = false;
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        btnCancelar->click();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !btnOK->isHidden() && btnOK->isDefault()) {
        event->accept();
        btnOK->click();
        return;
    }
    TJanela::keyPressEvent(event);
}

bool TConsultaTabela::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblIrParaFinal && evento->type() == QEvent::MouseButtonRelease) {
        ExecutarProtegido(this, QStringLiteral("TConsultaTabela.lblIrParaFinalClick"), [this] { IrParaOFinal(); });
        return true;
    }
    if (objeto == edtValor && evento->type() == QEvent::FocusOut)
        btnOK->setDefault(true);
    if (objeto == edtValor && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
            if (Pronto && modificado_) {
                btnOK->setDefault(true);
                ExecutarProtegido(this, QStringLiteral("TConsultaTabela.edtValorKeyPress"), [this] { BuscarPeloTexto(); });
                modificado_ = false;
                return true;
            }
            if (!btnOK->isHidden()) {
                btnOK->click();
                return true;
            }
            return false;
        }
        if (ptrPesquisa && ptrPesquisa->isActive() && tecla->key() == Qt::Key_Up && !ptrPesquisa->bof()) {
            ExecutarProtegido(this, QStringLiteral("TConsultaTabela.edtValorKeyDown"), [this] { ptrPesquisa->prior(); });
            return true;
        }
        if (ptrPesquisa && ptrPesquisa->isActive() && tecla->key() == Qt::Key_Down && !ptrPesquisa->eof()) {
            ExecutarProtegido(this, QStringLiteral("TConsultaTabela.edtValorKeyDown"), [this] { ptrPesquisa->next(); });
            return true;
        }
    }
    return TJanela::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------

void AbrirConsultaSQL(const QString &titulo, const QString &comando, const QVariantMap &parametros)
{
    TAmpulheta ampulheta;
    try {
        auto *janela = new TConsultaTabela(nullptr, true, comando, titulo, parametros);
        MostrarForm(janela);
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

bool LocalizarRegistro(QWidget *dono, db::Dataset &dataset, const QString &caminho)
{
    std::unique_ptr<TConsultaTabela> janela = TConsultaTabela::LocalizaTabela(dono, true, dataset, caminho);
    return ui::runModal(janela.get()) == int(ui::ModalResult::Ok);
}
