/*
 * Edits one category line of a document together with its cost centres, working on two local
 * datasets, qryEV and qryCC, so the caller's datasets stay untouched until OK. NovaClassificacao
 * or AlterarClassificacao must run before Executar, since they fill the working copies and keep
 * the pointers that btnOkClick writes through. While the centre list is empty, a change of
 * category, value or apportionment text fills it from the tables. The flag ratendo_ is raised
 * while code, not the operator, fills the datasets, and silences the handlers that would otherwise
 * react to each change.
 */
#include "Sf/EdicaoDocFinanceiroCls.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/BotoesDoDialogo.h"
#include "Repositorio/forms/DBEdicao.h"
#include "Repositorio/forms/EdicaoBase.h"
#include "Repositorio/forms/GradeEdicao.h"
#include "Repositorio/forms/Protegido.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Texto(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

double Numero(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f ? f->asFloat() : 0;
}

void Reabrir(db::Dataset &d)
{
    d.close();
    d.open();
}

// False without a data module, without a connection or with PARFN empty; only "S", in either case
// and with blanks ignored, makes the apportionment compulsory.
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
    // Governs only the grid column and the flag handed to GravarClassificacao; the Reembolsavel
    // field itself exists in qryCC in every case.
    comReembolsavel_ = !receber && PersonalizacaoCliente28();
    qryEV.setLocal(true);
    qryEV.addField(QStringLiteral("CONTAEV"), db::FieldType::String, 20);
    qryEV.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    qryCC.setLocal(true);
    qryCC.addField(QStringLiteral("CONTACC"), db::FieldType::String, 20);
    qryCC.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    // NUMPREV and Obra exist only for forecasts and payables respectively, so code that touches
    // them must use findField and accept null, as AlterarClassificacao does.
    if (previsoes)
        qryCC.addField(QStringLiteral("NUMPREV"), db::FieldType::Integer);
    if (!receber)
        qryCC.addField(QStringLiteral("Obra"), db::FieldType::Integer);
    qryCC.addField(QStringLiteral("Reembolsavel"), db::FieldType::String, 1);

    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    edtConta = new TDBEdicao(this, QStringLiteral("edtConta"), &dtsEV, QStringLiteral("CONTAEV"));
    campos->addRow(QStringLiteral("Categoria"), edtConta);
    edtValor = new TDBEdicao(this, QStringLiteral("edtValor"), &dtsEV, QStringLiteral("VALOR"));
    campos->addRow(QStringLiteral("Valor"), edtValor);
    auto *rateio = new QHBoxLayout;
    edtRateioVinc = new QLineEdit(this);
    edtRateioVinc->setObjectName(QStringLiteral("edtRateioVinc"));
    rateio->addWidget(edtRateioVinc);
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
    QStringList colunas{QStringLiteral("CONTACC\t13\tCentro de Custo")};
    if (!receber)
        colunas << QStringLiteral("Obra\t10\tObra");
    colunas << QStringLiteral("VALOR\t15\tValor");
    if (comReembolsavel_) {
        colunas << QString::fromUtf8("Reembolsavel\t1\tReembolsável");
        grdCC->setControlType({QStringLiteral("Reembolsavel;CheckBox;S;N")});
    }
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
    connect(btnRatear, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::btnRatearClick"), [this] { btnRatearClick(); }));
    // Setting the upper-case text fires this signal again, and that nested call does the
    // apportioning. Typing "ab" sets "AB" and returns, so the tables are consulted once, with
    // "AB".
    connect(edtRateioVinc, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (texto != texto.toUpper()) {
            edtRateioVinc->setText(texto.toUpper());
            return;
        }
        ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::edtRateioVincChange"), [this] { RatearCategoriaAtual(); });
    });
    // Category and value can be typed in either order: RatearCategoriaAtual returns until both are
    // present.
    for (const char *campo : {"CONTAEV", "VALOR"})
        qryEV.fieldByName(QString::fromLatin1(campo)).onChange.chain([this](db::Field &) {
            ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiroCls::RatearCategoriaAtual"), [this] { RatearCategoriaAtual(); });
        });
    // The sum is taken before the insertion because summing walks the dataset, which would move
    // off the new line once it exists. AposIncluirCentro then uses the stored figure.
    qryCC.beforeInsert.chain([this](db::Dataset &) {
        if (!ratendo_)
            somaAntesDaInclusao_ = SomaCentrosDeCusto();
    });
    qryCC.afterInsert.chain([this](db::Dataset &) { AposIncluirCentro(); });
    for (TDBEdicao *e : {edtConta, edtValor})
        e->Loaded();
}

// The const_cast is needed because the walk moves the cursor; the bookmark puts it back on the
// operator's line. A closed dataset sums to 0.
double TEdicaoDocFinanceiroCls::SomaCentrosDeCusto() const
{
    double soma = 0;
    if (!qryCC.isActive())
        return soma;
    auto &cc = const_cast<db::Dataset &>(qryCC);
    const db::Bookmark atual = cc.isEmpty() ? db::Bookmark() : cc.bookmark();
    for (cc.first(); !cc.eof(); cc.next())
        soma += Numero(cc, "VALOR");
    if (atual && cc.bookmarkValid(atual))
        cc.gotoBookmark(atual);
    return soma;
}

void TEdicaoDocFinanceiroCls::AposIncluirCentro()
{
    if (ratendo_)
        return;
    // a new line starts with what the category still lacks
    const double resto = Arredondar(Numero(qryEV, "VALOR") - somaAntesDaInclusao_);
    if (resto > ToleranciaValor)
        qryCC.fieldByName(QStringLiteral("VALOR")).setValue(resto);
}

void TEdicaoDocFinanceiroCls::Preparar(db::Dataset &categorias, db::Dataset &centros)
{
    categorias_ = &categorias;
    centros_ = &centros;
    // Blocked signals keep the clearing from being handled as typed text, which would try to
    // apportion.
    edtRateioVinc->blockSignals(true);
    edtRateioVinc->clear();
    edtRateioVinc->blockSignals(false);
    Reabrir(qryEV);
    Reabrir(qryCC);
}

void TEdicaoDocFinanceiroCls::NovaClassificacao(db::Dataset &categorias, db::Dataset &centros, double valor)
{
    TValorTemporario guarda(ratendo_, true);
    Preparar(categorias, centros);
    // Handed on to GravarClassificacao by btnOkClick, which has no other sign of whether this is a
    // new line or a changed one.
    NovaLinha = true;
    // The line stays in insertion while the dialog is open and is posted by btnOkClick.
    qryEV.append();
    // later categories start without value
    if (categorias.isEmpty())
        qryEV.fieldByName(QStringLiteral("VALOR")).setValue(valor);
}

void TEdicaoDocFinanceiroCls::AlterarClassificacao(db::Dataset &categorias, db::Dataset &centros, double valor)
{
    // Without the flag, setting category and value below would apportion from the tables while
    // qryCC is still empty, and the stored centres would then be appended on top.
    TValorTemporario guarda(ratendo_, true);
    Preparar(categorias, centros);
    NovaLinha = false;
    // The line being changed is the current row of `categorias`, so the caller must position it
    // first.
    const QString conta = Texto(categorias, "CONTAEV");
    qryEV.append();
    qryEV.fieldByName(QStringLiteral("CONTAEV")).setValue(conta);
    qryEV.fieldByName(QStringLiteral("VALOR")).setValue(categorias.isEmpty() ? valor : Numero(categorias, "VALOR"));
    // A half-typed centre line is discarded, not posted, before the walk moves the cursor.
    if (centros.isEditing())
        centros.cancel();
    // Only the centres of this category are copied, compared without case or outer blanks. The
    // walk leaves `centros` past its last row.
    for (centros.first(); centros.isActive() && !centros.eof(); centros.next()) {
        if (Texto(centros, "CONTAEV").trimmed().compare(conta.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        qryCC.append();
        qryCC.fieldByName(QStringLiteral("CONTACC")).setValue(centros.fieldByName(QStringLiteral("CONTACC")).value());
        qryCC.fieldByName(QStringLiteral("VALOR")).setValue(Numero(centros, "VALOR"));
        for (const char *campo : {"NUMPREV", "Obra", "Reembolsavel"}) {
            const db::Field *origem = centros.findField(QString::fromLatin1(campo));
            db::Field *destino = qryCC.findField(QString::fromLatin1(campo));
            // A field is copied only when both datasets have it and the source holds a value, so a
            // null stays unset instead of becoming 0.
            if (origem && destino && !origem->isNull())
                destino->setValue(origem->value());
        }
        qryCC.post();
    }
    qryCC.first();
}

// Puts the master record in edition before its detail rows change. A parent that is not a
// TEdicaoBase is left alone, while a TEdicaoBase without a data source for `centros` raises an
// error that carries `rotina`.
void TEdicaoDocFinanceiroCls::ColocarMestreEmEdicao(db::Dataset &centros, const char *rotina)
{
    auto *dono = qobject_cast<TEdicaoBase *>(parentWidget());
    if (!dono)
        return;
    db::DataSource *fonte = dono->ObterDataSourceDoDetalhe(centros);
    if (!fonte || !fonte->dataset())
        LevantarErro(QStringLiteral("FEdicaoDocFinanceiroCls: %1").arg(QString::fromLatin1(rotina)));
    db::Dataset &mestre = *fonte->dataset();
    // A master already being edited or inserted needs nothing more.
    if (mestre.state() != db::DatasetState::Browse)
        return;
    // Starting the edit can move the category cursor, and the caller is about to write or delete
    // the current row, so the row is remembered and restored.
    const db::Bookmark linha = categorias_ && !categorias_->isEmpty() ? categorias_->bookmark() : db::Bookmark();
    mestre.edit();
    if (linha && categorias_->bookmarkValid(linha))
        categorias_->gotoBookmark(linha);
}

void TEdicaoDocFinanceiroCls::btnOkClick()
{
    if (!categorias_ || !centros_)
        return;
    // The master enters edition before anything is written. If this or the writing raises, the
    // code below is skipped, so the working datasets stay open and the dialog is not accepted.
    ColocarMestreEmEdicao(*centros_, "TEdicaoDocFinanceiroCls::btnOkClick");
    if (qryEV.isEditing())
        qryEV.post();
    sf::LinhaDeClassificacao linha;
    linha.Conta = Texto(qryEV, "CONTAEV");
    linha.Valor = Numero(qryEV, "VALOR");
    linha.NovaLinha = NovaLinha;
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
    // The pointers are set before the call because ColocarMestreEmEdicao uses categorias_ to keep
    // the row that is to be deleted. The dialog need not be shown for this.
    categorias_ = &categorias;
    centros_ = &centros;
    ColocarMestreEmEdicao(centros, "TEdicaoDocFinanceiroCls::Excluir");
    sf::ExcluirClassificacao(categorias, centros);
}

void TEdicaoDocFinanceiroCls::btnRatearClick()
{
    // Both checks come before the removal, so a missing category or value does not cost the
    // operator the centres already entered.
    if (Texto(qryEV, "CONTAEV").trimmed().isEmpty())
        throw EErro(QStringLiteral("Categoria não foi definida"));
    if (Numero(qryEV, "VALOR") <= 0)
        throw EErro(QStringLiteral("Valor não foi definido"));
    if (qryCC.isEditing())
        qryCC.cancel();
    qryCC.first();
    // The list must be emptied because RatearCategoriaAtual does nothing while any centre exists;
    // this is how the button replaces an existing apportionment.
    while (!qryCC.isEmpty())
        qryCC.remove();
    RatearCategoriaAtual();
}

void TEdicaoDocFinanceiroCls::RatearCategoriaAtual()
{
    // Existing centres are never overwritten here, and the ratendo_ test stops the routine from
    // re-entering itself through the change handlers.
    if (ratendo_ || !qryCC.isActive() || !qryCC.isEmpty() || !qryEV.isActive())
        return;
    const QString conta = Texto(qryEV, "CONTAEV").trimmed();
    const double valor = Numero(qryEV, "VALOR");
    if (conta.isEmpty() || valor <= 0)
        return;
    {
        // The flag covers only the filling, so the inserted lines do not get the remaining value
        // as a default from AposIncluirCentro.
        TValorTemporario guarda(ratendo_, true);
        sf::RatearCentrosDeCusto(conta, valor, qryCC, edtRateioVinc->text().trimmed());
    }
    qryCC.first();
    // OK takes the focus only when the centres add up to the category's value; otherwise the focus
    // stays where the operator is, to complete the lines.
    if (std::abs(SomaCentrosDeCusto() - valor) < ToleranciaValor)
        btnOk->setFocus();
}

bool TEdicaoDocFinanceiroCls::Executar()
{
    return ui::runModal(this) == QDialog::Accepted;
}
