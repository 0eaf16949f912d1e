/*
 * Edits one training class in a window whose controls all write to the same record. The
 * constructor creates the controls and binds them to dtsTabelaEdicao by field name, lays them out,
 * hides some of them depending on the installation, and only then opens the data and calls
 * Inicializar. The area can be typed as a code or picked from a list; both controls write the
 * field Área. The list comes from a second, read-only query, which CarregarAreas runs again each
 * time the list drops down.
 */
#include "masterdata/treinamento/EdicaoTurma.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {

// The area selector reads the areas again whenever it drops down, so an area made inactive
// meanwhile is no longer offered.
class TSeletorDeArea : public TDBEdicaoPesquisa {
public:
    // The callback must not be empty: showPopup calls it without a test, and calling an empty
    // std::function throws.
    TSeletorDeArea(QWidget *parent, std::function<void()> recarregar)
        : TDBEdicaoPesquisa(parent), recarregar_(std::move(recarregar))
    {
    }
    // The reload comes first so that the base class drops down a list that is already fresh; the
    // other way round the user would see the old areas until the next time.
    void showPopup() override
    {
        recarregar_();
        TDBEdicaoPesquisa::showPopup();
    }

private:
    std::function<void()> recarregar_;
};

}

// The order of the stages matters: findChildren below reaches only the edits that already exist,
// and the area selector receives its lookup table only once that query is open.
TEdicaoTurma::TEdicaoTurma(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoTurma"));
    setWindowTitle(QStringLiteral("Turma: Edição"));
    btnOK->hide();

    // The label is passed as a reference to the member pointer, which is still null here and is
    // filled by this call. The object names are given as plain Latin-1 text.
    auto rotulo = [this](QLabel *&l, const char *nome, const QString &texto) {
        l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
    };
    // Creates the edit already bound to the record: campo has to be a column of Turma exactly as
    // the table spells it, accents included.
    auto edicao = [this](TDBEdicao *&e, const char *nome, const QString &campo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, campo);
    };
    rotulo(lblCodigo, "lblCodigo", QStringLiteral("Código"));
    // The code is typed; one that exists brings its class up.
    edtCodigo = new TChaveDeTexto(this, QStringLiteral("Turma"), QStringLiteral("Código"));
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaximumWidth(100);
    rotulo(lblDescricao, "lblDescricao", QStringLiteral("Descrição"));
    edicao(edtDescricao, "edtDescricao", QStringLiteral("Descrição"));
    rotulo(lblArea, "lblArea", QStringLiteral("Área de especialização"));
    edicao(edtArea, "edtArea", QStringLiteral("Área"));
    edtArea->setMaximumWidth(100);
    cbxArea = new TSeletorDeArea(this, [this] { CarregarAreas(); });
    cbxArea->setObjectName(QStringLiteral("cbxArea"));
    // The selector is bound to the same field as edtArea, so a typed code and a picked description
    // end in the same column.
    cbxArea->DefinirDataSource(&dtsTabelaEdicao);
    cbxArea->DefinirDataField(QStringLiteral("Área"));
    // The value stored in Área is looked up in this column of the area query, which is why the
    // query has to bring Código along with the description.
    cbxArea->LookupField = QStringLiteral("Código");
    // Each entry holds parts separated by tabs, and the part before the first tab names a column
    // of ConsultaDasAreasAtivas; renaming a column there means changing it here.
    cbxArea->Selected = {QStringLiteral("Descrição\t40\tDescrição"), QStringLiteral("Código\t10\tCódigo")};
    edtArea->DefinirLinkCombo(cbxArea);
    // The two controls have different types, so they are cast to their common base to go through
    // one loop and receive the same menu items.
    for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edtArea), static_cast<TControleComPesquisa *>(cbxArea)}) {
        c->MenuLookup = QStringLiteral("imtConsultaEspecializacao");
        c->MenuInsert = QStringLiteral("imtEdicaoEspecializacao");
    }
    chkStatus = new TDBCaixaMarcacao(QStringLiteral("&Inativo"), this);
    chkStatus->setObjectName(QStringLiteral("chkStatus"));
    chkStatus->ValorMarcado = QStringLiteral("I");
    chkStatus->ValorDesmarcado = QStringLiteral("A");
    chkStatus->Ligar(&dtsTabelaEdicao, QStringLiteral("Status"));
    rotulo(lblPorcentualDoIncentivo, "lblPorcentualDoIncentivo", QStringLiteral("% Incentivo"));
    edicao(edtPorcentualDoIncentivo, "edtPorcentualDoIncentivo", QStringLiteral("PorcentualDoIncentivo"));
    rotulo(lblValorHoraAula, "lblValorHoraAula", QStringLiteral("Hora aula"));
    edicao(edtValorHoraAula, "edtValorHoraAula", QStringLiteral("ValorHoraAula"));
    rotulo(lblFormulaDeCalculo, "lblFormulaDeCalculo", QStringLiteral("Fórmula"));
    cbxFormulaDeCalculo = new TDBListaDeValores(this);
    cbxFormulaDeCalculo->setObjectName(QStringLiteral("cbxFormulaDeCalculo"));
    cbxFormulaDeCalculo->Ligar(&dtsTabelaEdicao, QStringLiteral("FormulaDeCalculo"), QStringLiteral("1;2;3;4;5;6;7;8;9"));
    rotulo(lblPorcentualSeguro, "lblPorcentualSeguro", QStringLiteral("% Seguro"));
    edicao(edtPorcentualSeguro, "edtPorcentualSeguro", QStringLiteral("PorcentualSeguro"));
    rotulo(lblValorDA, "lblValorDA", QStringLiteral("Valor DA"));
    edicao(edtValorDA, "edtValorDA", QStringLiteral("ValorDA"));
    rotulo(lblObservacao, "lblObservacao", QStringLiteral("Observação"));
    memObservacao = new QPlainTextEdit(this);
    memObservacao->setObjectName(QStringLiteral("memObservacao"));
    // A QPlainTextEdit knows nothing of datasets, so this link carries its text to and from the
    // field: the first function reads the control, the second fills it.
    auto *ligacao = new ui::FieldLink(memObservacao);
    ligacao->setAccess({[this] { return memObservacao->toPlainText(); },
                        [this](const QString &t) {
                            // Without the blocker, showing a record would emit textChanged, and
                            // the handler below would put the record into edit mode and mark it
                            // modified although nobody typed.
                            const QSignalBlocker b(memObservacao);
                            memObservacao->setPlainText(t);
                        }});
    ligacao->setDataSource(&dtsTabelaEdicao);
    ligacao->setFieldName(QStringLiteral("Observação"));
    connect(memObservacao, &QPlainTextEdit::textChanged, this, [ligacao] {
        // A change counts only when the link is active and edit() accepts it; the order of the
        // test keeps edit() from being called on an inactive link.
        if (ligacao->active() && ligacao->edit())
            ligacao->setModified();
    });

    // The grid has four columns, label and field twice; rows with a single wide field let it span
    // columns 1 to 3.
    auto *grade = new QGridLayout;
    grade->setContentsMargins(8, 8, 8, 8);
    grade->addWidget(lblCodigo, 0, 0);
    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(edtCodigo);
    linhaCodigo->addStretch();
    linhaCodigo->addWidget(chkStatus);
    grade->addLayout(linhaCodigo, 0, 1, 1, 3);
    grade->addWidget(lblDescricao, 1, 0);
    grade->addWidget(edtDescricao, 1, 1, 1, 3);
    grade->addWidget(lblArea, 2, 0);
    auto *linhaArea = new QHBoxLayout;
    linhaArea->addWidget(edtArea);
    linhaArea->addWidget(cbxArea, 1);
    grade->addLayout(linhaArea, 2, 1, 1, 3);
    grade->addWidget(lblPorcentualDoIncentivo, 3, 0);
    grade->addWidget(edtPorcentualDoIncentivo, 3, 1);
    grade->addWidget(lblValorHoraAula, 3, 2);
    grade->addWidget(edtValorHoraAula, 3, 3);
    grade->addWidget(lblFormulaDeCalculo, 4, 0);
    grade->addWidget(cbxFormulaDeCalculo, 4, 1);
    grade->addWidget(lblPorcentualSeguro, 5, 0);
    grade->addWidget(edtPorcentualSeguro, 5, 1);
    grade->addWidget(lblValorDA, 5, 2);
    grade->addWidget(edtValorDA, 5, 3);
    grade->addWidget(lblObservacao, 6, 0, Qt::AlignTop);
    grade->addWidget(memObservacao, 6, 1, 1, 3);
    AreaCliente()->addLayout(grade);
    resize(560, 330);

    // The incentive, the class-hour value and the formula belong to installations that
    // charge by them.
    if (!PersonalizacaoCliente10()) {
        cbxArea->setFixedWidth(348);
        // The controls are hidden, not left out, so their pointers stay valid and their bindings
        // stay in place for any installation. The list names its type because labels, edits and
        // the combo share only QWidget as a base.
        for (QWidget *w : std::initializer_list<QWidget *>{lblPorcentualDoIncentivo, edtPorcentualDoIncentivo, lblValorHoraAula,
                                                           edtValorHoraAula, lblFormulaDeCalculo, cbxFormulaDeCalculo})
            w->hide();
    }

    qryEspecializacao.setConnection(&ModuloDados->Empresa);
    qryEspecializacao.setLockType(db::LockType::ReadOnly);
    qryEspecializacao.setSql(ConsultaDasAreasAtivas);
    AdicionarComponente(qryEspecializacao);

    // A new class is active; the default alone does not make it a change.
    TabelaEdicao.onNewRecord.set(
        [](db::Dataset &d) { d.fieldByName(QStringLiteral("Status")).setValue(QStringLiteral("A")); });
    // This value and the one set in onNewRecord must stay equal; if they differ, an untouched new
    // class no longer matches its defaults.
    ValoresPadrao.emplace();
    ValoresPadrao->insert(QStringLiteral("STATUS"), QStringLiteral("A"));
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Turma"), QStringLiteral("where Código=:CHAVE")});
    // Covers each edit made by the lambda above without naming it, so a new one needs no extra
    // line here. It runs before the table opens.
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    TabelaEdicao.open();
    qryEspecializacao.open();
    cbxArea->Loaded();
    cbxArea->DefinirLookupTable(&qryEspecializacao);
    Inicializar();
}

// Closing first makes the open run the select again. An area whose Status went from 'A' to 'I'
// since the last read falls out of the where clause and so out of the list rebuilt at the end.
void TEdicaoTurma::CarregarAreas()
{
    qryEspecializacao.close();
    qryEspecializacao.open();
    cbxArea->CarregarLista();
}

void AbrirEdicaoTurma(std::unique_ptr<TSolicitante> solicitante)
{
    // The requester is moved into the window, so the caller's pointer is empty afterwards.
    MostrarForm(new TEdicaoTurma(ui::mainWindow(), std::move(solicitante)));
}
