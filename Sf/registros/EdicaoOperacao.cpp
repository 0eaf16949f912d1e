/*
 * Builds the form that edits one row of operacao and keeps its controls in step with that row's
 * values. The constructor creates the bound controls, fills the combos through AbrirListas, opens
 * TabelaEdicao and ends by applying the enabling rules. After that, changes in the record reach
 * AjustarTela through the field hooks set by LigarCampos, and EstadoDaTelaDaOperacao turns four
 * values into four enabled flags. The advanced window works on the same data source, so both
 * windows edit one record. The hook on afterOpen has to be in place before the table first opens.
 */
#include "Sf/registros/EdicaoOperacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "masterdata/DBGrupoDeOpcoes.h"
#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sf {

// Uses nothing but its arguments, so the rules can be checked without a form. With 3 instalments
// and PARCIGUAIS "N", both the equal-value box and the first-instalment percentage are open; with
// 1 instalment both are closed, whatever PARCIGUAIS holds.
TelaDaOperacao EstadoDaTelaDaOperacao(int parcelas, bool comEntrada, const QString &parciguais, const QString &modoctrl)
{
    TelaDaOperacao t;
    t.Priquit = comEntrada;
    t.Parciguais = parcelas > 1;
    // A blank PARCIGUAIS is not "N", so the percentage stays closed until unequal instalments are
    // chosen explicitly.
    t.PercEntrada = parcelas > 1 && parciguais.trimmed() == QLatin1String("N");
    const QString modo = modoctrl.trimmed();
    // An empty MODOCTRL counts as "E": a record that has no value yet gets its tabs open, while
    // "I" closes them.
    t.Complemento = modo.isEmpty() || modo == QLatin1String("E");
    return t;
}

}

namespace {

// Codes are kept in upper case, as typed or not.
class TMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts it, so lower-case input is converted instead of
    // refused; QLineEdit shows the changed string.
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// The validator matches the pattern against the whole text, so patterns need no anchors. It also
// lets through a text that could still grow into a match, which is why a pattern describes the
// finished value only.
void Limitar(QLineEdit *edicao, const QString &padrao)
{
    // QLineEdit does not take ownership of a validator; making the edit its parent ties their
    // lifetimes together.
    edicao->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), edicao));
}

// Gives one entry per row, in the query's order, as shown text, tab, stored value: a row with
// descdoc "Boleto" and coddoc "BL" becomes "Boleto", a tab, "BL". An empty dataset gives an empty
// list. The cursor is left at the end of the dataset.
QStringList Itens(db::Dataset &d, const QString &exibido, const QString &armazenado)
{
    QStringList itens;
    for (d.first(); !d.eof(); d.next())
        itens << d.fieldByName(exibido).asString() + u'\t' + d.fieldByName(armazenado).asString();
    return itens;
}

}

TEdicaoOperacaoAvancado::TEdicaoOperacaoAvancado(TEdicaoBase *registro, db::DataSource *fonte)
    : TJanela(registro, false)
{
    setObjectName(QStringLiteral("EdicaoOperacaoAvancado"));
    setWindowTitle(QString::fromUtf8("Opções avançadas para distribuição dos vencimentos"));
    // The register keeps this window in Avancado and shows it again on the next click, so closing
    // must not destroy it.
    LiberarAoFechar = false;
    auto *raiz = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QString::fromUtf8("Propriedades de cada vencimento ( separar os valores com uma barra )"), this);
    auto *campos = new QFormLayout(grupo);
    // Each of these three fields holds one value per instalment in a single text, split by slashes
    // as the group title says: days could read "30/60/90" for three instalments.
    edtDiasacerto = new TDBEdicao(this, QStringLiteral("edtDiasacerto"), fonte, QStringLiteral("DIASACERTO"));
    campos->addRow(QStringLiteral("Dias"), edtDiasacerto);
    edtPercacerto = new TDBEdicao(this, QStringLiteral("edtPercacerto"), fonte, QStringLiteral("PERCACERTO"));
    campos->addRow(QStringLiteral("Porcentual"), edtPercacerto);
    edtDocger = new TDBEdicao(this, QStringLiteral("edtDocger"), fonte, QStringLiteral("DOCGER"));
    edtDocger->setValidator(new TMaiusculas(edtDocger));
    campos->addRow(QStringLiteral("Documentos"), edtDocger);
    raiz->addWidget(grupo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    botoes->addWidget(btnOK);
    raiz->addLayout(botoes);
    // Committing moves the text into the register's current record and does not save it; the
    // register's own save does that.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // what is still being typed reaches the record before the window goes
        for (TDBEdicao *e : {edtDiasacerto, edtPercacerto, edtDocger})
            if (e->Link()->isModified())
                e->Link()->commit();
        ui::setModalResult(this, int(ui::ModalResult::Ok));
        close();
    });
    for (TDBEdicao *e : {edtDiasacerto, edtPercacerto, edtDocger})
        e->Loaded();
    resize(460, 160);
    InicializarCustomizacao();
}

// The public form allows one decimal in the price addition; TEdicaoOperacaoSF passes 3 through the
// protected constructor.
TEdicaoOperacao::TEdicaoOperacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoOperacao(dono, std::move(solicitante), 1)
{
}

TEdicaoOperacao::TEdicaoOperacao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, int casasDoAcrescimo)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoOperacao"));
    setWindowTitle(QString::fromUtf8("Operação: Edição"));
    // The document types are read from the general database, the accounts and characteristics from
    // the company's. Without a data module the four queries are left with no connection assigned.
    if (ModuloDados) {
        qryDoc.setConnection(&ModuloDados->Geral);
        qryDocQuit.setConnection(&ModuloDados->Geral);
        qryBanco.setConnection(&ModuloDados->Empresa);
        qryCaracteristicas.setConnection(&ModuloDados->Empresa);
    }
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from operacao"), QStringLiteral("where operacao=:CHAVE")});
    // This list and qryDocQuit read the same table but split it by tipo: here the
    // payable/receivable types an operation can generate, there the types that can settle one.
    qryDoc.setSql(QString::fromUtf8("select descdoc, coddoc from DOCUMENT where tipo = 'Conta a pagar/receber' order by descdoc"));
    qryBanco.setSql(QStringLiteral("select Nomebanco,Codconta from conta"));
    qryDocQuit.setSql(QString::fromUtf8("select descdoc, coddoc from DOCUMENT where tipo in ('Bancário', 'Cheque', 'Dinheiro', "
                                        "'Pagamento escritural') order by coddoc"));
    qryCaracteristicas.setSql(QString::fromUtf8("select Nome, [idCaracterísticas] from \"Características\" "
                                                "where [Tabela de preço] = 'Editar' order by Nome"));
    for (db::Dataset *d : {&qryDoc, &qryBanco, &qryDocQuit, &qryCaracteristicas})
        AdicionarComponente(*d);

    // Takes the member pointer by reference, so the call both creates the control and fills the
    // form's field. Field names go through fromUtf8 because columns may have accents.
    const auto edicao = [this](TDBEdicao *&e, const char *nome, const char *campo) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(campo));
    };
    // A box stores one of two texts instead of a boolean, so each call has to name the checked
    // value first and the unchecked value second.
    const auto marca = [this](TDBCheckBox *&c, const char *nome, const char *campo, const QString &legenda,
                              const char *marcado, const char *desmarcado) {
        c = new TDBCheckBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setText(legenda);
        c->ValueChecked = QString::fromLatin1(marcado);
        c->ValueUnchecked = QString::fromLatin1(desmarcado);
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(campo));
    };
    const auto combo = [this](TwwDBComboBox *&c, const char *nome, const char *campo) {
        c = new TwwDBComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->DefinirDataSource(&dtsTabelaEdicao);
        c->DefinirDataField(QString::fromUtf8(campo));
    };
    // Each pair is the caption shown and the code stored, such as "Mensal" and "M";
    // AjustarParcelaUnica writes these same codes, so a change here must be repeated there.
    const auto opcoes = [this](TDBGrupoDeOpcoes *&g, const char *nome, const char *campo, const QString &titulo,
                               std::initializer_list<std::pair<const char *, const char *>> itens) {
        g = new TDBGrupoDeOpcoes(titulo, this);
        g->setObjectName(QString::fromLatin1(nome));
        for (const auto &[legenda, valor] : itens)
            g->AdicionarOpcao(QString::fromUtf8(legenda), QString::fromLatin1(valor));
        g->DefinirDataSource(&dtsTabelaEdicao);
        g->DefinirDataField(QString::fromUtf8(campo));
    };

    auto *campos = new QFormLayout;
    edtOperacao = new TChaveDeTexto(this, QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO"));
    edtOperacao->setObjectName(QStringLiteral("edtOperacao"));
    campos->addRow(QString::fromUtf8("Código"), edtOperacao);
    edicao(edtDescope, "edtDescope", "DESCOPE");
    campos->addRow(QString::fromUtf8("Descrição"), edtDescope);
    AreaCliente()->addLayout(campos);
    auto *marcas = new QHBoxLayout;
    // The sense is inverted: ticking "Inativa" writes "N" to USAR, and clearing it writes "S".
    marca(chkInativa, "chkInativa", "USAR", QStringLiteral("I&nativa"), "N", "S");
    // "I" and "E" are the codes EstadoDaTelaDaOperacao tests; ticking the box closes the three
    // tabs.
    marca(edtModoctrl, "edtModoctrl", "MODOCTRL", QStringLiteral("Interna"), "I", "E");
    edtModoctrl->setToolTip(QString::fromUtf8("Indica se esta operação vai gerar contas a pagar/receber ou se é só movimentação interna"));
    // Inverted like chkInativa: the caption is a negation, so the ticked box stores "N" in eVenda.
    marca(cbxeVenda, "cbxeVenda", "eVenda", QString::fromUtf8("Não é operação de venda"), "N", "S");
    cbxeVenda->setToolTip(QString::fromUtf8("Indica se esta operação não pode ser usada em vendas"));
    for (QWidget *w : {static_cast<QWidget *>(chkInativa), static_cast<QWidget *>(edtModoctrl), static_cast<QWidget *>(cbxeVenda)})
        marcas->addWidget(w);
    marcas->addStretch();
    AreaCliente()->addLayout(marcas);

    pgcComplemento = new QTabWidget(this);
    pgcComplemento->setObjectName(QStringLiteral("pgcComplemento"));

    // Vencimentos
    auto *vencimentos = new QWidget(pgcComplemento);
    vencimentos->setObjectName(QStringLiteral("tbsVencimentos"));
    auto *v = new QVBoxLayout(vencimentos);
    auto *parcelas = new QFormLayout;
    edicao(edtNoParcelas, "edtNoParcelas", "NUMPARCELA");
    // Up to three digits, so 0 to 999, or empty.
    Limitar(edtNoParcelas, QStringLiteral("\\d{0,3}"));
    parcelas->addRow(QStringLiteral("Número de parcelas:"), edtNoParcelas);
    edicao(edtPercEntrada, "edtPercEntrada", "PERCAVISTA");
    // Two digits reach only 99, so 100 is a separate alternative: "10" followed by "0" is
    // accepted, while "101" is refused.
    Limitar(edtPercEntrada, QStringLiteral("100|\\d{0,2}"));
    parcelas->addRow(QString::fromUtf8("% 1ª parcela:"), edtPercEntrada);
    v->addLayout(parcelas);
    auto *entrada = new QHBoxLayout;
    marca(chkComEntrada, "chkComEntrada", "COMENTRADA", QStringLiteral("Primeira parcela à vista"), "S", "N");
    marca(chkPriquit, "chkPriquit", "PRIQUIT", QStringLiteral("quitada"), "S", "N");
    entrada->addWidget(chkComEntrada);
    entrada->addWidget(chkPriquit);
    entrada->addStretch();
    v->addLayout(entrada);
    marca(edtParciguais, "edtParciguais", "PARCIGUAIS", QStringLiteral("Todas as parcelas de mesmo valor"), "S", "N");
    v->addWidget(edtParciguais);
    auto *grupos = new QHBoxLayout;
    opcoes(rdgPeriodo, "rdgPeriodo", "PERIODO", QString::fromUtf8("Período entre parcelas"),
           {{"Diário", "D"}, {"Quinzenal", "Q"}, {"Mensal", "M"}, {"Anual", "A"}});
    opcoes(rdgDiaVencimento, "rdgDiaVencimento", "DIAUTILVEN", QStringLiteral("Vencimentos"),
           {{"Primeiro dia útil posterior", "P"}, {"Último dia útil anterior", "A"}, {"Fixo", "F"}});
    grupos->addWidget(rdgPeriodo);
    grupos->addWidget(rdgDiaVencimento);
    v->addLayout(grupos);
    auto *documento = new QHBoxLayout;
    // The edit and the combo share DOCGERBS, so the user can type the code or pick the description
    // and either one sets the same column. BANCO and DOCQUIT below are paired the same way.
    edicao(edtDocGer, "edtDocGer", "DOCGERBS");
    edtDocGer->setValidator(new TMaiusculas(edtDocGer));
    edtDocGer->setMaximumWidth(60);
    combo(cbxDocGer, "cbxDocGer", "DOCGERBS");
    documento->addWidget(new QLabel(QStringLiteral("Documento a ser gerado"), vencimentos));
    documento->addWidget(edtDocGer);
    documento->addWidget(cbxDocGer, 1);
    btnAvancado = new QPushButton(QString::fromUtf8("A&vançado..."), vencimentos);
    btnAvancado->setObjectName(QStringLiteral("btnAvancado"));
    documento->addWidget(btnAvancado);
    v->addLayout(documento);
    v->addStretch();
    pgcComplemento->addTab(vencimentos, QStringLiteral("Vencimentos"));

    // Quitação
    auto *quitacao = new QWidget(pgcComplemento);
    quitacao->setObjectName(QStringLiteral("tbsQuitacao"));
    auto *q = new QFormLayout(quitacao);
    auto *banco = new QHBoxLayout;
    edicao(edtBanco, "edtBanco", "BANCO");
    edtBanco->setMaximumWidth(60);
    combo(cbxBanco, "cbxBanco", "BANCO");
    banco->addWidget(edtBanco);
    banco->addWidget(cbxBanco, 1);
    q->addRow(QStringLiteral("Conta"), banco);
    auto *docquit = new QHBoxLayout;
    edicao(edtDocquit, "edtDocquit", "DOCQUIT");
    edtDocquit->setValidator(new TMaiusculas(edtDocquit));
    edtDocquit->setMaximumWidth(60);
    combo(cbxDocquit, "cbxDocquit", "DOCQUIT");
    docquit->addWidget(edtDocquit);
    docquit->addWidget(cbxDocquit, 1);
    q->addRow(QStringLiteral("Documento"), docquit);
    pgcComplemento->addTab(quitacao, QString::fromUtf8("Quitação"));

    // Preços
    auto *precos = new QWidget(pgcComplemento);
    precos->setObjectName(QStringLiteral("tbsPrecos"));
    auto *p = new QFormLayout(precos);
    edicao(edtAcrescimo, "edtAcrescimo", "ACRESCIMO");
    // The decimals allowed come from the constructor's argument, after a point or a comma: with 1,
    // "12,5" passes and "12,55" does not; with 3, "12,555" passes too.
    Limitar(edtAcrescimo, QStringLiteral("\\d{0,2}([.,]\\d{0,%1})?").arg(casasDoAcrescimo));
    p->addRow(QString::fromUtf8("Acréscimo sobre o preço de venda: %"), edtAcrescimo);
    edicao(edtDesconto, "edtDesconto", "DESCONTO");
    // The discount keeps one decimal in both forms; casasDoAcrescimo affects only the addition.
    Limitar(edtDesconto, QStringLiteral("\\d{0,2}([.,]\\d?)?"));
    p->addRow(QStringLiteral("Desconto sobre o preço de venda: %"), edtDesconto);
    lblColuna = new QLabel(QString::fromUtf8("Característica:"), precos);
    lblColuna->setObjectName(QStringLiteral("lblColuna"));
    combo(edtColuna, "edtColuna", "CARACTERISTICA");
    p->addRow(lblColuna, edtColuna);
    pgcComplemento->addTab(precos, QString::fromUtf8("Preços"));
    AreaCliente()->addWidget(pgcComplemento, 1);

    btnCancelar->hide();
    connect(btnAvancado, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoOperacao::btnAvancadoClick"), [this] { btnAvancadoClick(); }));
    chkComEntrada->OnClick.chain([this](QObject *) { AjustarTela(); });
    // Applies the PercEntrada rule to what the controls show instead of to the record, so it holds
    // even for a number still being typed. An empty instalment count converts to 0 and keeps the
    // percentage closed.
    edtParciguais->OnClick.chain([this](QObject *) {
        edtPercEntrada->setEnabled(!edtParciguais->isChecked() && edtNoParcelas->text().toInt() > 1);
    });
    // Reads edtModoctrl alone, so a click on cbxeVenda merely reapplies the state that the
    // "Interna" box calls for.
    const auto interna = [this](QObject *) { pgcComplemento->setEnabled(!edtModoctrl->isChecked()); };
    edtModoctrl->OnClick.chain(interna);
    cbxeVenda->OnClick.chain(interna);

    for (TDBEdicao *e : {edtDescope, edtNoParcelas, edtPercEntrada, edtDocGer, edtBanco, edtDocquit, edtAcrescimo, edtDesconto})
        e->Loaded();
    // Must come before the open() below, or the fields of the first opening would get no change
    // hooks.
    TabelaEdicao.afterOpen.chain([this](db::Dataset &) { LigarCampos(); });
    // The combos get their items before the record opens, so its codes already have matching
    // entries when they are first shown.
    AbrirListas();
    TabelaEdicao.open();
    Inicializar();
    pgcComplemento->setCurrentIndex(0);
    resize(560, 420);
    AjustarTela();
}

// Closing before opening makes each query read its rows afresh. The rows are copied into the
// combos, and since the constructor is the only caller, the lists keep what the tables held when
// the form was built.
void TEdicaoOperacao::AbrirListas()
{
    qryDoc.close();
    qryDoc.open();
    cbxDocGer->DefinirItens(Itens(qryDoc, QStringLiteral("descdoc"), QStringLiteral("coddoc")));
    qryBanco.close();
    qryBanco.open();
    cbxBanco->DefinirItens(Itens(qryBanco, QStringLiteral("Nomebanco"), QStringLiteral("Codconta")));
    qryDocQuit.close();
    qryDocQuit.open();
    cbxDocquit->DefinirItens(Itens(qryDocQuit, QStringLiteral("descdoc"), QStringLiteral("coddoc")));
    qryCaracteristicas.close();
    qryCaracteristicas.open();
    edtColuna->DefinirItens(Itens(qryCaracteristicas, QStringLiteral("Nome"), QString::fromUtf8("idCaracterísticas")));
    lblColuna->show();
    edtColuna->show();
}

// Hooks the fields whose changes alter what is enabled. The members numParcela_, parciguais_ and
// modoctrl_ remember which field object already has a handler.
void TEdicaoOperacao::LigarCampos()
{
    // Each opening may give the record new fields; each is bound once.
    const auto ligar = [this](db::Field *&ligado, const char *nome, bool parcelaUnica) {
        db::Field *campo = TabelaEdicao.findField(QString::fromLatin1(nome));
        // Skips a column that is absent and a field that is already hooked; without the second
        // test every reopening would chain one more handler and repeat the work on each change.
        if (!campo || campo == ligado)
            return;
        ligado = campo;
        // The single-instalment values are written first, so that AjustarTela then reads the
        // record in its final state.
        campo->onChange.chain([this, parcelaUnica](db::Field &) {
            if (parcelaUnica)
                AjustarParcelaUnica();
            AjustarTela();
        });
    };
    // Only NUMPARCELA rewrites other fields. That write changes PARCIGUAIS, whose own handler
    // calls AjustarTela but sets nothing, so the chain of changes ends there.
    ligar(numParcela_, "NUMPARCELA", true);
    ligar(parciguais_, "PARCIGUAIS", false);
    ligar(modoctrl_, "MODOCTRL", false);
}

// Puts the instalment fields back to neutral values when there is at most one instalment: at
// sight, not settled, monthly, first working day after, equal values. Going from 3 to 1 overwrites
// the user's choices; going from 1 to 3 leaves the fields as they are.
void TEdicaoOperacao::AjustarParcelaUnica()
{
    if (TabelaEdicao.fieldByName(QStringLiteral("NUMPARCELA")).asInteger() > 1)
        return;
    for (const auto &[campo, valor] : {std::pair{"COMENTRADA", "S"}, {"PRIQUIT", "N"}, {"PERIODO", "M"}, {"DIAUTILVEN", "P"},
                                       {"PARCIGUAIS", "S"}})
        TabelaEdicao.fieldByName(QString::fromLatin1(campo)).setValue(QString::fromLatin1(valor));
}

// The base runs first, so the instalment rules have the last word on what is enabled.
void TEdicaoOperacao::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    AjustarTela();
}

// Can run at any time and any number of times, as it only derives enabled flags from the current
// values and writes nothing to the record.
void TEdicaoOperacao::AjustarTela()
{
    // The tab control is created before the controls inside it, but the table opens only after all
    // of them exist; together the two tests ensure that the pointers used below are set.
    if (!pgcComplemento || !TabelaEdicao.isActive())
        return;
    // The at-sight flag is taken from the check box, so a click counts at once; the other three
    // values come from the record.
    const sf::TelaDaOperacao t =
        sf::EstadoDaTelaDaOperacao(TabelaEdicao.fieldByName(QStringLiteral("NUMPARCELA")).asInteger(), chkComEntrada->isChecked(),
                                   TabelaEdicao.fieldByName(QStringLiteral("PARCIGUAIS")).asString(),
                                   TabelaEdicao.fieldByName(QStringLiteral("MODOCTRL")).asString());
    for (QWidget *w : {static_cast<QWidget *>(rdgPeriodo), static_cast<QWidget *>(rdgDiaVencimento),
                       static_cast<QWidget *>(chkComEntrada), static_cast<QWidget *>(edtDocGer), static_cast<QWidget *>(cbxDocGer)})
        w->setEnabled(true);
    chkPriquit->setEnabled(t.Priquit);
    edtParciguais->setEnabled(t.Parciguais);
    edtPercEntrada->setEnabled(t.PercEntrada);
    // Disabling the tab widget disables everything inside it, whatever the flags set above. Qt
    // keeps those flags, so they take effect again when the tabs reopen.
    pgcComplemento->setEnabled(t.Complemento);
}

// The window is created on the first click and reused afterwards. The modal result is not needed:
// the edits go straight into the shared record, so there is nothing to copy back.
void TEdicaoOperacao::btnAvancadoClick()
{
    if (!Avancado)
        Avancado = new TEdicaoOperacaoAvancado(this, &dtsTabelaEdicao);
    ui::runModal(Avancado);
}

void TEdicaoOperacao::edtOperacaoExit()
{
    if (TabelaEdicao.state() != db::DatasetState::Insert)
        return;
    GuardarValorPadrao(TabelaEdicao.fieldByName(QStringLiteral("MODOCTRL")));
    TabelaEdicao.fieldByName(QStringLiteral("NUMPARCELA")).setValue(1);
    for (const char *campo : {"NUMPARCELA", "COMENTRADA", "PRIQUIT", "PERIODO", "DIAUTILVEN", "PARCIGUAIS"})
        GuardarValorPadrao(TabelaEdicao.fieldByName(QString::fromLatin1(campo)));
}

// Throwing stops the save and shows the reason. Values made only of spaces count as empty, and the
// code is tested first, so with both missing the user sees the message about the code.
void TEdicaoOperacao::AntesDeGravarRegistro()
{
    if (TabelaEdicao.fieldByName(QStringLiteral("OPERACAO")).asString().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("É obrigatório informar o código da operação"));
    if (TabelaEdicao.fieldByName(QStringLiteral("DESCOPE")).asString().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("É obrigatório informar a descrição da operação"));
}

TEdicaoOperacaoSF::TEdicaoOperacaoSF(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoOperacao(dono, std::move(solicitante), 3)
{
    // Replaces the object name set by the base constructor, giving this variant a name of its own.
    setObjectName(QStringLiteral("EdicaoOperacaoSF"));
}

void AbrirEdicaoOperacao(std::unique_ptr<TSolicitante> solicitante)
{
    // Lives until the function returns, so it also covers the form's constructor, which runs the
    // queries.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoOperacaoSF(ui::mainWindow(), std::move(solicitante)));
}
