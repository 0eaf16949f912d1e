/*
 * Edits one occurrence of an asset in the table ocorbem, with a form shaped by the kind it is
 * opened for. The constructor looks the kind up in kTipos, builds the controls on dtsTabelaEdicao,
 * hides those the kind does not use and limits the query to the kind's code. Leaving the asset
 * field runs TabelaEdicaoNUMBEMChange, and AntesDeGravarRegistro runs the same check again before
 * it compares the date with the closed month. codigo_ ties both ends together: the query reads by
 * it and the save writes it. RegistrarEdicaoOcorrencias installs the function that opens the form.
 */
#include "assets/ocorrencias/EdicaoOcorrenciaAtivo.h"

#include "assets/OcorrenciasDoAtivo.h"
#include "assets/calculo/CalculoDoAtivo.h"
#include "assets/vigencias/Vigencias.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// One row describes a whole editor. The row for kind 3, for example, gives code '8', captions
// VALOR "Valor da venda" and CTALCT "Conta a debitar", and turns on both the write-off panel and
// its percentages.
struct TipoDeOcorrencia {
    int tipo;
    const char *titulo;
    // Goes into OCORRENCIA on save and into the query's filter. It is not the same as tipo: kind 7
    // has code '2'.
    char codigo;
    const char *valor;     // caption of VALOR; null: hidden
    const char *conta;     // caption of CTALCT; null: hidden
    bool baixa;            // the write-off panel
    // Has a visible effect only together with baixa, because the two fields are children of
    // pnlBaixa.
    bool percentuais;      // PERC and PERCDEP in the panel
    bool origem;           // CTAORIGEM
};

// The kinds and what each shows; a partial transfer has no editor of its own.
const TipoDeOcorrencia kTipos[] = {
    {1, "Adição: Edição", '0', "Valor a adicionar", "Contra partida", false, false, false},
    {2, "Baixa total: Edição", '9', "Valor da venda", "Conta a debitar", true, false, false},
    {3, "Baixa parcial: Edição", '8', "Valor da venda", "Conta a debitar", true, true, false},
    {4, "Baixa de passivo: Edição", 'A', "Valor a baixar", "Contra partida", false, false, false},
    {5, "Transferência: Edição", '6', nullptr, "Conta destino", false, false, true},
    {7, "Reavaliação: Edição", '2', "Valor da reavaliação", nullptr, false, false, false},
};

// Searches by number instead of indexing, since the numbers have a gap: 7 finds the sixth row,
// while 6 finds none and throws. The reference points into a static table, so it stays valid after
// the call.
const TipoDeOcorrencia &Tipo(int tipo)
{
    for (const TipoDeOcorrencia &t : kTipos)
        if (t.tipo == tipo)
            return t;
    throw EErro(QString::fromUtf8("Ocorrência do tipo %1 não tem rotina definida").arg(tipo));
}

// The parent chosen here also decides visibility: fields created on pnlBaixa appear and vanish
// with the panel, while those created on the form are shown or hidden one by one.
TDBEdicao *Edicao(QWidget *dono, db::DataSource *fonte, const char *nome, const char *campo)
{
    auto *e = new TDBEdicao(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->DefinirDataSource(fonte);
    e->DefinirDataField(QString::fromUtf8(campo));
    return e;
}

}

namespace assets {

void VerificarMesDaOcorrencia(const QDate &data, const QDate &dataSaldo)
{
    // Whole months are compared, not days. With a balance date in 03/2024, an occurrence on
    // 31/03/2024 is refused and one on 01/04/2024 passes. An invalid date on either side skips the
    // test, which lets an asset base without a closed month accept any date.
    if (data.isValid() && dataSaldo.isValid() && CompararMeses(dataSaldo, data) <= 0)
        throw EErro(QString::fromUtf8("A data da ocorrência deve ser posterior ao mês de fechamento do ativo, que é ") +
                    dataSaldo.toString(QStringLiteral("MM/yyyy")));
}

void RegistrarEdicaoOcorrencias()
{
    // The lambda captures nothing, so it can outlive this call. The solicitante is moved through
    // to the form, which becomes its owner.
    RegistrarEdicaoOcorrenciaAtivo([](int tipo, std::unique_ptr<TSolicitante> solicitante) {
        TAmpulheta ampulheta;
        MostrarForm(new TEdicaoOcorrenciaAtivo(ui::mainWindow(), tipo, std::move(solicitante)));
    });
}

}

TEdicaoOcorrenciaAtivo::TEdicaoOcorrenciaAtivo(QWidget *dono, int tipo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    // A kind without a row throws here, before any control is created.
    const TipoDeOcorrencia &t = Tipo(tipo);
    codigo_ = QChar::fromLatin1(t.codigo);
    setObjectName(QStringLiteral("EdicaoOcorrenciaAtivo"));
    setWindowTitle(QString::fromUtf8(t.titulo));
    // occurrences are saved with "Aplicar"
    btnOK->setVisible(false);

    auto *campos = new QFormLayout;
    edtNumoco = new TDBChave(this);
    edtNumoco->setObjectName(QStringLiteral("edtNumoco"));
    edtNumoco->DefinirDataSource(&dtsTabelaEdicao);
    edtNumoco->SearchField = QStringLiteral("NUMOCO");
    edtNumoco->ModoNumeracao = TModoNumeracao::mnAutoInc;
    campos->addRow(QString::fromUtf8("Número"), edtNumoco);

    edtNumbem = Edicao(this, &dtsTabelaEdicao, "edtNumbem", "NUMBEM");
    edtNumbem->setMaximumWidth(90);
    cbxNumbem = new TDBEdicaoPesquisa(this);
    cbxNumbem->setObjectName(QStringLiteral("cbxNumbem"));
    cbxNumbem->DefinirDataSource(&dtsTabelaEdicao);
    cbxNumbem->DefinirDataField(QStringLiteral("NUMBEM"));
    cbxNumbem->LookupField = QStringLiteral("Numbem");
    // Each entry holds a field, a width and a column title, separated by tabs.
    cbxNumbem->Selected = {QString::fromUtf8("DESRESBEM\t40\tDescrição"), QStringLiteral("Numbem\t8\tNúmero"),
                           QStringLiteral("Numref\t8\tProduto")};
    cbxNumbem->DefinirLookupTable(MDConsultas ? &MDConsultas->qryBens : nullptr);
    edtNumbem->DefinirLinkCombo(cbxNumbem);
    auto *linhaBem = new QHBoxLayout;
    linhaBem->addWidget(edtNumbem);
    linhaBem->addWidget(cbxNumbem, 1);
    campos->addRow(QStringLiteral("Bem"), linhaBem);
    // Runs when the user leaves the number field, not at each keystroke, so a half-typed number is
    // not looked up.
    connect(edtNumbem, &QLineEdit::editingFinished, this, [this] {
        ExecutarProtegido(this, QStringLiteral("TEdicaoOcorrenciaAtivo::TabelaEdicaoNUMBEMChange"), [this] { TabelaEdicaoNUMBEMChange(); });
    });

    edtDataOcor = new TDBDataHora(this);
    edtDataOcor->setObjectName(QStringLiteral("edtDataOcor"));
    edtDataOcor->DefinirDataSource(&dtsTabelaEdicao);
    edtDataOcor->DefinirDataField(QStringLiteral("DATAOCOR"));
    campos->addRow(QStringLiteral("Data"), edtDataOcor);

    edtValor = Edicao(this, &dtsTabelaEdicao, "edtValor", "VALOR");
    // The caption may be null for a kind that hides the row, so a fallback text is used; the label
    // and the field are created in either case and the member pointers are never left null.
    lblValor = new QLabel(QString::fromUtf8(t.valor ? t.valor : "Valor"), this);
    campos->addRow(lblValor, edtValor);
    // The caption pointer serves as the flag: null converts to false and hides the row.
    lblValor->setVisible(t.valor);
    edtValor->setVisible(t.valor);

    edtHistorico = Edicao(this, &dtsTabelaEdicao, "edtHistorico", "HISTORICO");
    campos->addRow(QString::fromUtf8("Histórico"), edtHistorico);
    edtCtaOrigem = Edicao(this, &dtsTabelaEdicao, "edtCtaOrigem", "CTAORIGEM");
    lblCtaOrigem = new QLabel(QStringLiteral("Conta de Origem"), this);
    campos->addRow(lblCtaOrigem, edtCtaOrigem);
    lblCtaOrigem->setVisible(t.origem);
    edtCtaOrigem->setVisible(t.origem);
    edtCtalct = Edicao(this, &dtsTabelaEdicao, "edtCtalct", "CTALCT");
    lblCtalct = new QLabel(QString::fromUtf8(t.conta ? t.conta : "Contra partida"), this);
    campos->addRow(lblCtalct, edtCtalct);
    lblCtalct->setVisible(t.conta);
    edtCtalct->setVisible(t.conta);
    AreaCliente()->addLayout(campos);

    pnlBaixa = new QWidget(this);
    pnlBaixa->setObjectName(QStringLiteral("pnlBaixa"));
    auto *baixa = new QFormLayout(pnlBaixa);
    baixa->setContentsMargins(0, 0, 0, 0);
    cbxStatus = new TwwDBComboBox(pnlBaixa);
    cbxStatus->setObjectName(QStringLiteral("cbxStatus"));
    // a closed list: a key picks an item, no text is typed
    cbxStatus->setEditable(false);
    cbxStatus->DefinirDataSource(&dtsTabelaEdicao);
    cbxStatus->DefinirDataField(QStringLiteral("STATUS"));
    // The text before the tab is what the user sees; the letter after it is the value for STATUS.
    cbxStatus->DefinirItens({QStringLiteral("Sim\tS"), QString::fromUtf8("Não\tN")});
    cbxStatus->setMaximumWidth(80);
    baixa->addRow(QString::fromUtf8("Contabilizar lucro/prejuízo"), cbxStatus);
    edtPerc = Edicao(pnlBaixa, &dtsTabelaEdicao, "edtPerc", "PERC");
    lblPerc = new QLabel(QStringLiteral("(%) baixado"), pnlBaixa);
    baixa->addRow(lblPerc, edtPerc);
    edtPercDep = Edicao(pnlBaixa, &dtsTabelaEdicao, "edtPercDep", "PERCDEP");
    lblPercDep = new QLabel(QString::fromUtf8("Proporção da depreciação (%)"), pnlBaixa);
    baixa->addRow(lblPercDep, edtPercDep);
    // The casts give the list a single element type; without them the QLabel and TDBEdicao
    // pointers would not deduce to one.
    for (QWidget *w : {static_cast<QWidget *>(lblPerc), static_cast<QWidget *>(edtPerc), static_cast<QWidget *>(lblPercDep),
                       static_cast<QWidget *>(edtPercDep)})
        w->setVisible(t.percentuais);
    edtNumcad = Edicao(pnlBaixa, &dtsTabelaEdicao, "edtNumcad", "NUMCAD");
    edtNumcad->setMaximumWidth(90);
    cbxNumcad = new TDBEdicaoPesquisa(pnlBaixa);
    cbxNumcad->setObjectName(QStringLiteral("cbxNumcad"));
    cbxNumcad->DefinirDataSource(&dtsTabelaEdicao);
    cbxNumcad->DefinirDataField(QStringLiteral("NUMCAD"));
    cbxNumcad->LookupField = QStringLiteral("Numcad");
    cbxNumcad->Selected = {QStringLiteral("Nomecad\t40\tNome"), QString::fromUtf8("Numcad\t8\tNúmero"),
                           QStringLiteral("Contaev\t12\tCategoria")};
    cbxNumcad->CanBeBlank = true;
    db::Dataset *cadastros = MDConsultas ? &MDConsultas->qryCadastro : nullptr;
    // The dataset belongs to MDConsultas and may already be open for another user of it, so it is
    // opened only when inactive and is not closed here.
    if (cadastros && !cadastros->isActive())
        cadastros->open();
    cbxNumcad->DefinirLookupTable(cadastros);
    edtNumcad->DefinirLinkCombo(cbxNumcad);
    // it helps, it does not refuse: a buyer no longer in the list keeps its number
    edtNumcad->DefinirTag(-1);
    auto *linhaCadastro = new QHBoxLayout;
    linhaCadastro->addWidget(edtNumcad);
    linhaCadastro->addWidget(cbxNumcad, 1);
    baixa->addRow(QStringLiteral("Cadastro"), linhaCadastro);
    pnlBaixa->setVisible(t.baixa);
    AreaCliente()->addWidget(pnlBaixa);
    AreaCliente()->addStretch();
    // The extra 100 pixels make room for the write-off panel.
    resize(480, t.baixa ? 300 : 200);

    // the kind's own occurrences only, so a number of another kind is not found
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from ocorbem"), QStringLiteral("where numoco=:CHAVE"),
                                    QStringLiteral("AND OCORRENCIA='%1'").arg(codigo_)});
    CarregarControlesDados(this);
    TabelaEdicao.open();
    Inicializar();
}

void TEdicaoOcorrenciaAtivo::TabelaEdicaoNUMBEMChange()
{
    // Without an asset there is nothing to look up, and outside edit state CTAORIGEM must not be
    // written.
    const db::Field &bem = TabelaEdicao.fieldByName(QStringLiteral("NUMBEM"));
    if (bem.isNull() || !TabelaEdicao.isEditing())
        return;
    // Reads the asset from BENS at this moment, so the status tested does not depend on how old
    // the rows in the lookup list are.
    db::Dataset d(QStringLiteral("qryBem"));
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("SELECT CODCTA, SITBEM FROM BENS WHERE NUMBEM = :NUMBEM"));
    d.paramByName(QStringLiteral("NUMBEM")).setValue(bem.asInteger());
    d.open();
    // A number with no row in BENS ends here without a message, so neither the status test nor the
    // account fill takes place.
    if (d.isEmpty())
        return;
    // Trimming lets a padded "A " from a fixed-width column count as active.
    if (d.fieldByName(QStringLiteral("SITBEM")).asString().trimmed() != u"A")
        throw EErro(QStringLiteral("O bem %1 já está baixado e não pode ter lançamentos de ocorrências vinculados a ele.").arg(bem.asInteger()));
    // Only an empty account is filled, so one typed by the user or already stored is kept. This
    // runs for each kind, including those that hide the field.
    db::Field &origem = TabelaEdicao.fieldByName(QStringLiteral("CTAORIGEM"));
    if (origem.asString().trimmed().isEmpty() && !d.fieldByName(QStringLiteral("CODCTA")).isNull())
        origem.setValue(d.fieldByName(QStringLiteral("CODCTA")).value());
}

void TEdicaoOcorrenciaAtivo::AntesDeGravarRegistro()
{
    // The code is written on each save, so that the filter in the constructor's query finds the
    // row again.
    TabelaEdicao.fieldByName(QStringLiteral("OCORRENCIA")).setValue(QString(codigo_));
    const db::Field &bem = TabelaEdicao.fieldByName(QStringLiteral("NUMBEM"));
    if (bem.isNull())
        throw EErro(QStringLiteral("O bem deve ser informado"));
    const db::Field &data = TabelaEdicao.fieldByName(QStringLiteral("DATAOCOR"));
    if (data.isNull())
        throw EErro(QString::fromUtf8("A data da ocorrência deve ser informada"));
    // the same checks as when the asset is chosen, for a row typed without leaving the field
    TabelaEdicaoNUMBEMChange();
    // The time of day is dropped, since only the month counts. This comes after the test for a
    // null date because an invalid date would pass the month check unnoticed.
    assets::VerificarMesDaOcorrencia(data.asDateTime().date(), assets::LerDataSaldoAtivo());
}
