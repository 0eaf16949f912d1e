/*
 * Runs the dialog that edits one category with its cost centres in two local datasets, qryEV for
 * the category and qryCC for the centres. NovaClassificacao or AlterarClassificacao fills them
 * first; Executar then shows the dialog, and btnOkClick puts the owner's master into edit and has
 * sf::GravarClassificacao write the result. Changes of category, value or apportionment code all
 * lead to RatearCategoriaAtual, which spreads the value only while qryCC is empty. The flag
 * ratendo_ tells the field and insert handlers that code, not the user, is filling the buffers.
 */
#include "Sf/parcelas/EdicaoDocFinanceiroCls.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/parcelas/ClassificacaoEPrevisao.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The grid's current column is the line's forecast.
bool ColunaDaPrevisao(TGradeEdicao *grade)
{
    const db::Field *campo = grade->fieldAtColumn(grade->currentIndex().column());
    return campo && campo->fieldName().compare(QLatin1String("InfoPrev"), Qt::CaseInsensitive) == 0;
}

// A column the dataset lacks reads as empty text, so the callers need no check of their own.
QString TextoDaClassificacao(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

double NumeroDaClassificacao(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f ? f->asFloat() : 0;
}

// NovaClassificacao and AlterarClassificacao append right after this without deleting old rows, so
// they count on a reopened local buffer being empty.
void Reabrir(db::Dataset &d)
{
    d.close();
    d.open();
}

// A list of the main window's shared lookups, open for the dialog; none without a main window.
db::Dataset *ConsultaAberta(db::Dataset TMDConsultas::*consulta)
{
    if (!MDConsultas || !ModuloDados || !ModuloDados->Empresa.isConnected())
        return nullptr;
    db::Dataset &d = MDConsultas->*consulta;
    if (!d.isActive())
        d.open();
    return &d;
}

// Makes `campo` a lookup: the value of `chave` in its own dataset is sought in `chaveDaLista` of
// `lista`, which gives `resultado`. For DESCCC, the code in CONTACC finds the LCBA9 row and shows
// its A09_DESCST. Only the pointer to `lista` is kept, so the list must stay alive while the field
// is used.
void Procurar(db::Field &campo, const char *chave, db::Dataset *lista, const char *chaveDaLista, const char *resultado)
{
    campo.setKind(db::FieldKind::Lookup);
    campo.keyFields = QString::fromUtf8(chave);
    campo.lookupDataset = lista;
    campo.lookupKeyFields = QString::fromUtf8(chaveDaLista);
    campo.lookupResultField = QString::fromUtf8(resultado);
}

// Reads the first row of PARFN, where "s" or " S " also count as yes. Without a connection or a
// row the answer is no, and the grid of cost centres stays enabled.
bool RateioObrigatorio()
{
    if (!ModuloDados || !ModuloDados->Empresa.isConnected())
        return false;
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select RateioObrigatorio from PARFN"));
    d.open();
    return !d.isEmpty() && d.field(0).asString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

}

TEdicaoDocFinanceiroCls::TEdicaoDocFinanceiroCls(QWidget *dono, bool receber, bool previsoes)
    : QDialog(dono), receber_(receber), previsoes_(previsoes)
{
    setObjectName(QStringLiteral("Classificacao"));
    setWindowTitle(QString::fromUtf8("Classificação"));
    comReembolsavel_ = !receber && PersonalizacaoCliente28();
    qryEV.setLocal(true);
    qryEV.addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    qryEV.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    qryCC.setLocal(true);
    qryCC.addField(QStringLiteral("CONTACC"), db::FieldType::String, 20);
    // the shared lookup of cost centres is read at the login and by the code last asked for
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        qryCentrosDeCusto.setConnection(&ModuloDados->Empresa);
        qryCentrosDeCusto.setLockType(db::LockType::ReadOnly);
        qryCentrosDeCusto.setSql(QStringLiteral("select CONTACC, A09_DESCST from LCBA9"));
        qryCentrosDeCusto.open();
    }
    Procurar(qryCC.addField(QStringLiteral("DESCCC"), db::FieldType::String, 60), "CONTACC", &qryCentrosDeCusto, "CONTACC",
             "A09_DESCST");
    qryCC.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    if (previsoes) {
        qryCC.addField(QStringLiteral("NUMPREV"), db::FieldType::Integer);
        qryCC.addField(QStringLiteral("InfoPrev"), db::FieldType::String, 120).setKind(db::FieldKind::Calculated);
        // the forecast document of the line, on the dialog's side
        qryCC.onCalcFields.set([receber](db::Dataset &d) {
            const int numprev = d.fieldByName(QStringLiteral("NUMPREV")).asInteger();
            QString texto;
            if (numprev >= 1 && ModuloDados && ModuloDados->Empresa.isConnected()) {
                db::Dataset previsao;
                previsao.setConnection(&ModuloDados->Empresa);
                previsao.setLockType(db::LockType::ReadOnly);
                previsao.setSql(QStringLiteral("select DATAVENC, HISTORICO, VALOR from %1 where NUMINT = :N")
                                    .arg(receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG")));
                previsao.paramByName(QStringLiteral("N")).setValue(numprev);
                previsao.open();
                texto = previsao.isEmpty() ? sf::InfoPrevisao(numprev, QString(), 0, QDate())
                                           : sf::InfoPrevisao(numprev, previsao.field(1).asString(), previsao.field(2).asFloat(),
                                                              previsao.field(0).asDateTime().date());
            }
            d.fieldByName(QStringLiteral("InfoPrev")).setValue(texto);
        });
    }
    if (!receber) {
        // With `receber` neither field exists, and without a connection Obra exists but NomeObra
        // does not. That is why the column list below looks for NomeObra before adding it.
        qryCC.addField(QStringLiteral("Obra"), db::FieldType::Integer);
        if (ModuloDados && ModuloDados->Empresa.isConnected()) {
            viewObra.setConnection(&ModuloDados->Empresa);
            viewObra.setLockType(db::LockType::ReadOnly);
            viewObra.setSql(QString::fromUtf8("select Nome,Número,Data,DataInicio from vObra order by Nome"));
            viewObra.open();
            Procurar(qryCC.addField(QStringLiteral("NomeObra"), db::FieldType::String, 60), "Obra", &viewObra,
                     "Número", "Nome");
        }
    }
    qryCC.addField(QStringLiteral("Reembolsavel"), db::FieldType::String, 1);

    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edtConta = new TDBEdicao(this, QStringLiteral("edtConta"), &dtsEV, QStringLiteral("CONTAEV"));
    edtDescricao = new TDBEdicaoPesquisa(this);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->DefinirDataSource(&dtsEV);
    edtDescricao->DefinirDataField(QStringLiteral("CONTAEV"));
    edtDescricao->LookupField = QStringLiteral("CONTAEV");
    edtDescricao->Selected = {QStringLiteral("DESCEVENTO\t40\tDescrição"), QStringLiteral("CONTAEV\t20\tCategoria")};
    edtDescricao->CanBeBlank = true;
    if (db::Dataset *categorias = ConsultaAberta(&TMDConsultas::qryCategoria))
        edtDescricao->DefinirLookupTable(categorias);
    edtConta->DefinirLinkCombo(edtDescricao);
    auto *categoria = new QHBoxLayout;
    categoria->addWidget(edtConta);
    categoria->addWidget(edtDescricao, 1);
    campos->addRow(QStringLiteral("Categoria"), categoria);
    edtValor = new TDBEdicao(this, QStringLiteral("edtValor"), &dtsEV, QStringLiteral("VALOR"));
    campos->addRow(QStringLiteral("Valor"), edtValor);
    auto *rateio = new QHBoxLayout;
    edtRateioVinc = new QLineEdit(this);
    edtRateioVinc->setObjectName(QStringLiteral("edtRateioVinc"));
    edtRateioVinc->setMaximumWidth(60);
    rateio->addWidget(edtRateioVinc);
    cbxRateioVinc = new QComboBox(this);
    cbxRateioVinc->setObjectName(QStringLiteral("cbxRateioVinc"));
    cbxRateioVinc->addItem(QString(), QString());
    if (db::Dataset *rateios = ConsultaAberta(&TMDConsultas::qryRateio))
        for (rateios->first(); !rateios->eof(); rateios->next())
            cbxRateioVinc->addItem(rateios->field(0).asString(), rateios->field(1).asString().trimmed().toUpper());
    rateio->addWidget(cbxRateioVinc, 1);
    btnRatear = new QPushButton(QStringLiteral("&Ratear"), this);
    btnRatear->setObjectName(QStringLiteral("btnRatear"));
    rateio->addWidget(btnRatear);
    auto *lblRateioVinc = new QLabel(QStringLiteral("Usar este rateio:"), this);
    lblRateioVinc->setObjectName(QStringLiteral("lblRateioVinc"));
    campos->addRow(lblRateioVinc, rateio);
    raiz->addLayout(campos);

    grdCC = new TGradeEdicao(this);
    grdCC->setObjectName(QStringLiteral("grdCC"));
    grdCC->setDataSource(&dtsCC);
    QStringList colunas{QStringLiteral("CONTACC\t13\tCentro de Custo"), QString::fromUtf8("DESCCC\t30\tDescrição")};
    if (!receber) {
        colunas << QStringLiteral("Obra\t10\tObra");
        if (qryCC.findField(QStringLiteral("NomeObra")))
            colunas << QStringLiteral("NomeObra\t30\tNome");
    }
    colunas << QStringLiteral("VALOR\t15\tValor");
    if (comReembolsavel_) {
        colunas << QString::fromUtf8("Reembolsavel\t1\tReembolsável");
        grdCC->setControlType({QStringLiteral("Reembolsavel;CheckBox;S;N")});
    }
    if (previsoes)
        colunas << QString::fromUtf8("InfoPrev\t20\tPrevisão");
    grdCC->setUseDatasetFields(false);
    grdCC->setSelected(colunas);
    // with a compulsory apportionment the cost centres come only from the tables
    grdCC->setEnabled(receber || !RateioObrigatorio());
    raiz->addWidget(grdCC, 1);
    const TBotoesOKCancelar botoes = MontarBotoesOKCancelar(this, raiz);
    btnOk = botoes.OK;
    btnCancelar = botoes.Cancelar;
    resize(620, 360);

    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::btnOkClick"), [this] { btnOkClick(); }));
    connect(grdCC, &TGradeEdicao::duploClique, this, [this] {
        if (ColunaDaPrevisao(grdCC))
            ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::edtInfoPrevDropDown"), [this] { SelecionarPrevisaoDaLinha(); });
    });
    connect(btnRatear, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::btnRatearClick"), [this] { btnRatearClick(); }));
    // `activated` comes only from a choice by the user, so the index set by the text handler below
    // does not come back here. The choice just writes the code into the edit, and the text handler
    // does the spreading.
    connect(cbxRateioVinc, &QComboBox::activated, this, [this](int i) { edtRateioVinc->setText(cbxRateioVinc->itemData(i).toString()); });
    connect(edtRateioVinc, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // Typing "ab1" sets "AB1", which calls this handler again from inside setText. That inner
        // call does the work, and the return keeps the outer one from repeating it with the old
        // text.
        if (texto != texto.toUpper()) {
            edtRateioVinc->setText(texto.toUpper());
            return;
        }
        {
            const QSignalBlocker calado(cbxRateioVinc);
            // findData gives -1 for a code that is not listed, and max(0, -1) selects the blank
            // entry, which therefore has to stay the first one added.
            cbxRateioVinc->setCurrentIndex(std::max(0, cbxRateioVinc->findData(texto.trimmed())));
        }
        ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::edtRateioVincChange"), [this] { RatearCategoriaAtual(); });
    });
    // Either field may be filled last. While the category is blank or the value is not above zero
    // the method returns at once, and the change that completes the pair does the spreading.
    for (const char *campo : {"CONTAEV", "VALOR"})
        qryEV.fieldByName(QString::fromLatin1(campo)).onChange.chain([this](db::Field &) {
            ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::RatearCategoriaAtual"), [this] { RatearCategoriaAtual(); });
        });
    // The sum must be taken before the insert: SomaCentrosDeCusto walks the rows and would leave
    // the new line if it ran in afterInsert. AposIncluirCentro uses the stored sum straight
    // afterwards.
    qryCC.beforeInsert.chain([this](db::Dataset &) {
        if (!ratendo_)
            somaAntesDaInclusao_ = SomaCentrosDeCusto();
    });
    qryCC.afterInsert.chain([this](db::Dataset &) { AposIncluirCentro(); });
    for (TDBEdicao *e : {edtConta, edtValor})
        e->Loaded();
    edtDescricao->Loaded();
    // findChildren sees only what exists now, so this stays last; a control made later would not
    // get the Enter and forecast keys of eventFilter.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// These names repeat the object names of the dialog's controls. A control renamed in the
// constructor must be renamed here too, or an owner that checks this list will not recognise it.
const QStringList &TEdicaoDocFinanceiroCls::NomesDosControles()
{
    static const QStringList nomes{QStringLiteral("Classificacao"), QStringLiteral("edtConta"), QStringLiteral("edtDescricao"),
                                   QStringLiteral("edtValor"), QStringLiteral("edtRateioVinc"), QStringLiteral("cbxRateioVinc"),
                                   QStringLiteral("btnRatear"), QStringLiteral("lblRateioVinc"), QStringLiteral("grdCC"),
                                   QStringLiteral("btnOK"), QStringLiteral("btnCancelar")};
    return nomes;
}

void TEdicaoDocFinanceiroCls::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (edtDescricao->LookupTable() && edtDescricao->LookupTable()->isActive())
        edtDescricao->CarregarLista();
    (edtConta->isEnabled() ? static_cast<QWidget *>(edtConta) : edtRateioVinc)->setFocus();
}

// Enter moves on as Tab outside the grid; in the grid it moves along the row, and leaves the
// grid from the description of a line that has neither cost centre nor value.
bool TEdicaoDocFinanceiroCls::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    if (objeto == grdCC && ColunaDaPrevisao(grdCC)
        && (tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && tecla->modifiers().testFlag(Qt::AltModifier)))) {
        ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::edtInfoPrevDropDown"), [this] { SelecionarPrevisaoDaLinha(); });
        return true;
    }
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        || (tecla->modifiers() != Qt::NoModifier && tecla->modifiers() != Qt::KeypadModifier))
        return QDialog::eventFilter(objeto, evento);
    auto *controle = qobject_cast<QWidget *>(objeto);
    if (!controle || qobject_cast<QPushButton *>(controle))
        return QDialog::eventFilter(objeto, evento);
    // A cell editor or the viewport lies inside the grid and counts as the grid here, so Enter in
    // one of them is not turned into a move to the next control.
    const bool naGrade = controle == grdCC || grdCC->isAncestorOf(controle);
    if (!naGrade) {
        focusNextChild();
        return true;
    }
    const db::Field *coluna = grdCC->fieldAtColumn(grdCC->currentIndex().column());
    if (controle != grdCC || !coluna || coluna->fieldName().compare(QLatin1String("DESCCC"), Qt::CaseInsensitive) != 0
        || !qryCC.isActive())
        return QDialog::eventFilter(objeto, evento);
    const bool vazia = qryCC.isEmpty()
                       || (TextoDaClassificacao(qryCC, "CONTACC").trimmed().isEmpty() && std::abs(NumeroDaClassificacao(qryCC, "VALOR")) < ToleranciaValor);
    if (!vazia)
        return QDialog::eventFilter(objeto, evento);
    if (qryCC.state() == db::DatasetState::Insert)
        qryCC.cancel();
    btnOk->setFocus();
    return true;
}

void TEdicaoDocFinanceiroCls::SelecionarPrevisaoDaLinha()
{
    if (!Previsao || !qryCC.isActive() || !qryCC.findField(QStringLiteral("NUMPREV")))
        return;
    if (qryCC.isEmpty() && qryCC.state() != db::DatasetState::Insert)
        return;
    if (Previsao->SelecionarPrevisao(this, qryCC.fieldByName(QStringLiteral("NUMPREV")), TextoDaClassificacao(qryEV, "CONTAEV"), TextoDaClassificacao(qryCC, "CONTACC")))
        grdCC->viewport()->update();
}

double TEdicaoDocFinanceiroCls::SomaCentrosDeCusto() const
{
    double soma = 0;
    if (!qryCC.isActive())
        return soma;
    // Walking the rows moves the cursor, hence the const_cast in a const method; the bookmark puts
    // the user's row back afterwards.
    auto &cc = const_cast<db::Dataset &>(qryCC);
    const db::Bookmark atual = cc.isEmpty() ? db::Bookmark() : cc.bookmark();
    for (cc.first(); !cc.eof(); cc.next())
        soma += NumeroDaClassificacao(cc, "VALOR");
    if (atual && cc.bookmarkValid(atual))
        cc.gotoBookmark(atual);
    return soma;
}

// With a category of 1000 and lines of 600 and 150, the sum kept before the insert is 750 and the
// new line opens with 250. When the lines already reach or exceed the value, nothing is filled in.
// Lines appended by code bring their own values, so ratendo_ skips this.
void TEdicaoDocFinanceiroCls::AposIncluirCentro()
{
    if (ratendo_)
        return;
    // a new line starts with what the category still lacks
    const double resto = Arredondar(NumeroDaClassificacao(qryEV, "VALOR") - somaAntesDaInclusao_);
    if (resto > ToleranciaValor)
        qryCC.fieldByName(QStringLiteral("VALOR")).setValue(resto);
}

void TEdicaoDocFinanceiroCls::Preparar(db::Dataset &categorias, db::Dataset &centros)
{
    categorias_ = &categorias;
    centros_ = &centros;
    edtRateioVinc->blockSignals(true);
    edtRateioVinc->clear();
    edtRateioVinc->blockSignals(false);
    if (qryCentrosDeCusto.connection()) {
        qryCentrosDeCusto.close();
        qryCentrosDeCusto.open();
    }
    Reabrir(qryEV);
    Reabrir(qryCC);
}

void TEdicaoDocFinanceiroCls::NovaClassificacao(db::Dataset &categorias, db::Dataset &centros, double valor)
{
    TValorTemporario guarda(ratendo_, true);
    Preparar(categorias, centros);
    NovaLinha = true;
    qryEV.append();
    // later categories start without value
    if (categorias.isEmpty())
        qryEV.fieldByName(QStringLiteral("VALOR")).setValue(valor);
}

void TEdicaoDocFinanceiroCls::AlterarClassificacao(db::Dataset &categorias, db::Dataset &centros, double valor)
{
    // Without this guard, setting VALOR below would find a category, a value and an empty qryCC
    // and spread by the table, and the stored lines would then be appended to that spread.
    TValorTemporario guarda(ratendo_, true);
    Preparar(categorias, centros);
    NovaLinha = false;
    const QString conta = TextoDaClassificacao(categorias, "CONTAEV");
    qryEV.append();
    qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(conta);
    qryEV.fieldByName(QStringLiteral("VALOR")).setValue(categorias.isEmpty() ? valor : NumeroDaClassificacao(categorias, "VALOR"));
    if (centros.isEditing())
        centros.cancel();
    for (centros.first(); centros.isActive() && !centros.eof(); centros.next()) {
        // `centros` may hold the lines of other categories too, so only those with this CONTAEV
        // are copied. Blanks at the ends and case are ignored: "a1 " matches "A1".
        if (TextoDaClassificacao(centros, "CONTAEV").trimmed().compare(conta.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        qryCC.append();
        qryCC.fieldByName(QStringLiteral("CONTACC")).setValue(centros.fieldByName(QStringLiteral("CONTACC")).value());
        qryCC.fieldByName(QStringLiteral("VALOR")).setValue(NumeroDaClassificacao(centros, "VALOR"));
        // Each of these columns is copied only when both datasets have it and the owner's value is
        // not null, so a receivable without Obra or a dialog without forecasts goes through the
        // same loop.
        for (const char *campo : {"NUMPREV", "Obra", "Reembolsavel"}) {
            const db::Field *origem = centros.findField(QString::fromLatin1(campo));
            db::Field *destino = qryCC.findField(QString::fromLatin1(campo));
            if (origem && destino && !origem->isNull())
                destino->setValue(origem->value());
        }
        qryCC.post();
    }
    qryCC.first();
}

void TEdicaoDocFinanceiroCls::ColocarMestreEmEdicao(db::Dataset &centros, const char *rotina)
{
    // With a parent that is not a TEdicaoBase there is no master to prepare, and the method
    // returns without error. A TEdicaoBase that gives no source for `centros` raises before
    // anything is written.
    auto *dono = qobject_cast<TEdicaoBase *>(parentWidget());
    if (!dono)
        return;
    db::DataSource *fonte = dono->ObterDataSourceDoDetalhe(centros);
    if (!fonte || !fonte->dataset())
        LevantarErro(QStringLiteral("FEdicaoDocFinanceiroCls: %1").arg(QString::fromLatin1(rotina)));
    db::Dataset &mestre = *fonte->dataset();
    if (mestre.state() != db::DatasetState::Browse)
        return;
    // What follows this call works on the owner's current category. Should entering edit move that
    // cursor, another category would be written or deleted, so the row is remembered and selected
    // again if its bookmark still holds.
    const db::Bookmark linha = categorias_ && !categorias_->isEmpty() ? categorias_->bookmark() : db::Bookmark();
    mestre.edit();
    if (linha && categorias_->bookmarkValid(linha))
        categorias_->gotoBookmark(linha);
}

void TEdicaoDocFinanceiroCls::btnOkClick()
{
    if (!categorias_ || !centros_)
        return;
    // The master goes into edit first, because the owner saves these lines with its record. If
    // that raises, nothing has been written and accept is not reached, so the dialog stays open
    // with what was typed.
    ColocarMestreEmEdicao(*centros_, "TEdicaoDocFinanceiroCls::btnOkClick");
    if (qryEV.isEditing())
        qryEV.post();
    sf::LinhaDeClassificacao linha;
    linha.Conta = TextoDaClassificacao(qryEV, "CONTAEV");
    linha.Valor = NumeroDaClassificacao(qryEV, "VALOR");
    linha.NovaLinha = NovaLinha;
    // These flags follow the conditions under which the constructor set up NUMPREV, Obra and the
    // refund column; a change to one of them has to be made in both places.
    linha.ComPrevisao = previsoes_;
    linha.ComObra = !receber_;
    linha.ComReembolsavel = comReembolsavel_;
    sf::GravarClassificacao(linha, qryCC, *categorias_, *centros_);
    qryEV.close();
    qryCC.close();
    accept();
}

void TEdicaoDocFinanceiroCls::Excluir(db::Dataset &categorias, db::Dataset &centros)
{
    // ColocarMestreEmEdicao uses categorias_ to restore the current line, and a deletion does not
    // go through Preparar, so the pointers are set here.
    categorias_ = &categorias;
    centros_ = &centros;
    ColocarMestreEmEdicao(centros, "TEdicaoDocFinanceiroCls::Excluir");
    sf::ExcluirClassificacao(categorias, centros);
}

// Unlike the automatic spread, which returns silently, the button says what is missing. Both
// checks come before the deletion, so a refusal leaves the lines as they were.
void TEdicaoDocFinanceiroCls::btnRatearClick()
{
    if (TextoDaClassificacao(qryEV, "CONTAEV").trimmed().isEmpty())
        throw EErro(QStringLiteral("Categoria não foi definida"));
    if (NumeroDaClassificacao(qryEV, "VALOR") <= 0)
        throw EErro(QStringLiteral("Valor não foi definido"));
    if (qryCC.isEditing())
        qryCC.cancel();
    // RatearCategoriaAtual acts only on an empty buffer, so all the lines go first, those typed by
    // hand included.
    qryCC.first();
    while (!qryCC.isEmpty())
        qryCC.remove();
    RatearCategoriaAtual();
}

void TEdicaoDocFinanceiroCls::RatearCategoriaAtual()
{
    // Lines already present are not replaced here: changing the value from 1000 to 1200 after a
    // spread leaves them as they are until btnRatearClick clears them.
    if (ratendo_ || !qryCC.isActive() || !qryCC.isEmpty() || !qryEV.isActive())
        return;
    const QString conta = TextoDaClassificacao(qryEV, "CONTAEV").trimmed();
    const double valor = NumeroDaClassificacao(qryEV, "VALOR");
    if (conta.isEmpty() || valor <= 0)
        return;
    {
        // sf::RatearCentrosDeCusto fills qryCC, and with the flag set its inserts do not receive
        // the remainder from AposIncluirCentro. The block ends the guard as soon as the spread is
        // done.
        TValorTemporario guarda(ratendo_, true);
        sf::RatearCentrosDeCusto(conta, valor, qryCC, edtRateioVinc->text().trimmed());
    }
    qryCC.first();
    // When the lines add up to the category's value there is nothing left to type, and the focus
    // goes to OK; with a difference it stays where it was.
    if (std::abs(SomaCentrosDeCusto() - valor) < ToleranciaValor)
        btnOk->setFocus();
}

bool TEdicaoDocFinanceiroCls::Executar()
{
    return ui::runModal(this) == QDialog::Accepted;
}
