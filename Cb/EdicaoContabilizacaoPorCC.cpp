#include "Cb/EdicaoContabilizacaoPorCC.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QKeyEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <utility>

namespace {

enum ColunaDoRateioCtb { colCentroCtb, colDescricaoCtb, colValorCtb, colunasCtb };

QLocale LocalDoRateioCtb()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QString ValorNoTextoCtb(double v)
{
    return LocalDoRateioCtb().toString(v, 'f', 2);
}

double TextoNoValorCtb(const QString &texto)
{
    bool ok = false;
    const double v = LocalDoRateioCtb().toDouble(texto.trimmed(), &ok);
    return ok ? v : TextoParaNumero(texto);
}

// The model rows of a query on the company connection: cost centre, percentage.
std::vector<CentroEValor> ModeloDaConsultaCtb(const QString &sql, const QString &chave)
{
    std::vector<CentroEValor> r;
    if (!ModuloDados)
        return r;
    db::Dataset d;
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(sql);
    d.params()[0].setValue(chave);
    d.open();
    for (d.first(); !d.eof(); d.next())
        r.emplace_back(d.field(0).asString(), d.field(1).asFloat());
    return r;
}

QString DescricaoDoCentroCtb(const QString &centro)
{
    if (!MDConsultas || centro.trimmed().isEmpty())
        return {};
    db::Dataset &c = MDConsultas->qryCentroCusto;
    if (!c.isActive())
        return {};
    return c.lookup(QStringLiteral("CONTACC"), centro.trimmed(), QStringLiteral("A09_DESCST")).toString();
}

} // namespace

std::vector<CentroEValor> RatearPorModelo(double valor, const std::vector<CentroEValor> &modelo, bool porcentual)
{
    std::vector<CentroEValor> r;
    double resto = valor;
    QString ultimo;
    for (const auto &[centro, taxa] : modelo) {
        const double parte = porcentual ? Arredondar(valor * taxa * 0.01) : taxa;
        ultimo = centro.trimmed();
        if (std::fabs(parte) > ToleranciaValor && parte - resto < ToleranciaValor && !ultimo.isEmpty()) {
            r.emplace_back(ultimo, parte);
            resto = Arredondar(resto - parte);
        }
    }
    if (ValorPositivo(resto) && !ultimo.isEmpty()) {
        if (!r.empty() && r.back().first == ultimo)
            r.back().second = Arredondar(r.back().second + resto);
        else
            r.emplace_back(ultimo, resto);
    }
    return r;
}

std::vector<CentroEValor> RatearContaPorCC(const QString &conta, double valor, const std::vector<CentroEValor> &origem,
                                           const QString &codigo)
{
    if (!origem.empty()) {
        double total = 0;
        for (const auto &o : origem)
            total += o.second;
        const bool porcentual = std::fabs(total - valor) > ToleranciaValor;
        std::vector<CentroEValor> modelo;
        for (const auto &[centro, v] : origem)
            modelo.emplace_back(centro, porcentual ? (ValorNulo(total) ? 0 : v / total * 100) : v);
        return RatearPorModelo(valor, modelo, porcentual);
    }
    const QString porTabela = QStringLiteral("select [Centro de Custos] as ContaCC, Porcentual from RatPorcentuais "
                                             "where [Código] = :RATEIO order by [Centro de Custos]");
    QString tabela = codigo.trimmed();
    if (tabela.isEmpty() && ModuloDados) {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select Rateio from LCBA1 where A01_CODCTA = :CONTA"));
        d.params()[0].setValue(conta.trimmed());
        d.open();
        for (d.first(); !d.eof() && tabela.isEmpty(); d.next())
            tabela = d.field(0).asString().trimmed();
    }
    const std::vector<CentroEValor> modelo =
        tabela.isEmpty() ? ModeloDaConsultaCtb(QStringLiteral("select ContaCC, Percentual as Porcentual from RatCCCtb "
                                                              "where conta = :CONTA order by ContaCC"),
                                               conta.trimmed())
                         : ModeloDaConsultaCtb(porTabela, tabela);
    return RatearPorModelo(valor, modelo, true);
}

TEdicaoContabilizacaoPorCC::TEdicaoContabilizacaoPorCC(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoContabilizacaoPorCC"));
    setWindowTitle(QStringLiteral("Distribuição por Centro de Custo"));
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    cbxDC = new QComboBox(this);
    cbxDC->setObjectName(QStringLiteral("cbxDC"));
    cbxDC->addItem(QStringLiteral("Débito"), QStringLiteral("D"));
    cbxDC->addItem(QStringLiteral("Crédito"), QStringLiteral("C"));
    f->addRow(QStringLiteral("DB/CR"), cbxDC);
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaxLength(30);
    f->addRow(QStringLiteral("Conta"), edtConta);
    edtValor = new QLineEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    f->addRow(QStringLiteral("Valor"), edtValor);
    edtHistorico = new QPlainTextEdit(this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    edtHistorico->setMaximumHeight(60);
    f->addRow(QStringLiteral("Histórico"), edtHistorico);
    edtCadastro = new QLineEdit(this);
    edtCadastro->setObjectName(QStringLiteral("edtCadastro"));
    f->addRow(QStringLiteral("Cadastro"), edtCadastro);
    edtObservacoes = new QLineEdit(this);
    edtObservacoes->setObjectName(QStringLiteral("edtObservacoes"));
    f->addRow(QStringLiteral("Observações:"), edtObservacoes);
    auto *rateio = new QHBoxLayout;
    edtRateio = new QLineEdit(this);
    edtRateio->setObjectName(QStringLiteral("edtRateio"));
    edtRateio->setMaxLength(3);
    btnRatear = new QPushButton(QStringLiteral("&Ratear"), this);
    btnRatear->setObjectName(QStringLiteral("btnRatear"));
    rateio->addWidget(edtRateio);
    rateio->addWidget(btnRatear);
    f->addRow(QStringLiteral("Usar este rateio:"), rateio);
    v->addLayout(f);
    grdCC = new QTableWidget(0, colunasCtb, this);
    grdCC->setObjectName(QStringLiteral("grdCC"));
    grdCC->setHorizontalHeaderLabels({QStringLiteral("Centro de Custo"), QStringLiteral("Descrição"), QStringLiteral("Valor")});
    grdCC->horizontalHeader()->setSectionResizeMode(colDescricaoCtb, QHeaderView::Stretch);
    v->addWidget(grdCC, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnRegistrar = new QPushButton(QStringLiteral("Registrar"), this);
    btnRegistrar->setObjectName(QStringLiteral("btnRegistrar"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *p : {btnOk, btnRegistrar, btnCancelar}) {
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    v->addLayout(b);
    resize(560, 420);

    // Enter works as Tab, so a line is typed from the keyboard alone.
    for (QWidget *w : {static_cast<QWidget *>(cbxDC), static_cast<QWidget *>(edtConta), static_cast<QWidget *>(edtValor),
                       static_cast<QWidget *>(edtHistorico), static_cast<QWidget *>(edtCadastro), static_cast<QWidget *>(edtObservacoes),
                       static_cast<QWidget *>(edtRateio), static_cast<QWidget *>(btnRatear), static_cast<QWidget *>(grdCC),
                       static_cast<QWidget *>(btnOk), static_cast<QWidget *>(btnRegistrar), static_cast<QWidget *>(btnCancelar)})
        w->installEventFilter(this);
    grdCC->viewport()->installEventFilter(this);
    connect(grdCC->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (!std::exchange(EnterNoEditor, false))
            return;
        QMetaObject::invokeMethod(this, [this] { EnterNaGrade(); }, Qt::QueuedConnection);
    });

    // The account or the value typed fills an empty split; once it has rows only "&Ratear" redoes it.
    connect(edtConta, &QLineEdit::editingFinished, this, [this] { AtualizarDistribuicao(); });
    connect(edtValor, &QLineEdit::editingFinished, this, [this] { AtualizarDistribuicao(); });
    connect(grdCC, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna == colCentroCtb)
            if (QTableWidgetItem *d = grdCC->item(linha, colDescricaoCtb)) {
                const QSignalBlocker bloqueio(grdCC);
                d->setText(DescricaoDoCentroCtb(grdCC->item(linha, coluna)->text()));
            }
    });
    connect(btnRatear, &QPushButton::clicked, this, [this] { btnRatearClick(); });
    connect(btnRegistrar, &QPushButton::clicked, this, [this] { btnRegistrarClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TEdicaoContabilizacaoPorCC::eventFilter(QObject *objeto, QEvent *evento)
{
    // The grid's cell editors are made on the fly; each one is watched for Enter as it comes.
    if (objeto == grdCC->viewport() && evento->type() == QEvent::ChildAdded)
        if (auto *filho = qobject_cast<QWidget *>(static_cast<QChildEvent *>(evento)->child()))
            filho->installEventFilter(this);
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        || (tecla->modifiers() & ~(Qt::KeypadModifier)) != Qt::NoModifier)
        return QDialog::eventFilter(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w)
        return QDialog::eventFilter(objeto, evento);
    if (auto *botao = qobject_cast<QAbstractButton *>(w)) {
        botao->click();
        return true;
    }
    // A cell editor's Enter goes on up to the grid once the editor has seen it: the delegate
    // commits the text and closes the editor first, and the rule runs after that.
    if (w == grdCC || w == grdCC->viewport()) {
        if (evento == EnterDoEditor)
            return true;
        if (w == grdCC)
            EnterNaGrade();
        return w == grdCC;
    }
    if (grdCC->isAncestorOf(w)) {
        EnterDoEditor = evento;
        EnterNoEditor = true;
        return false;
    }
    // The account or value just typed may fill the split, which then sends the focus to OK.
    if (w == edtConta || w == edtValor) {
        AtualizarDistribuicao();
        if (!w->hasFocus())
            return true;
    }
    focusNextChild();
    return true;
}

void TEdicaoContabilizacaoPorCC::EnterNaGrade()
{
    const int linha = grdCC->currentRow(), coluna = grdCC->currentColumn();
    const auto sair = [this] {
        grdCC->setCurrentItem(nullptr);
        btnOk->setFocus();
    };
    const QTableWidgetItem *centro = linha >= 0 ? grdCC->item(linha, colCentroCtb) : nullptr;
    if (linha < 0 || (coluna == colCentroCtb && (!centro || centro->text().trimmed().isEmpty()))) {
        // An empty row left behind adds nothing.
        if (linha >= 0 && linha == grdCC->rowCount() - 1) {
            const QTableWidgetItem *valor = grdCC->item(linha, colValorCtb);
            if (!valor || ValorNulo(TextoNoValorCtb(valor->text())))
                grdCC->removeRow(linha);
        }
        sair();
        return;
    }
    if (TotalDistribuido() - Valor() > -ToleranciaValor) {
        sair();
        return;
    }
    if (coluna != colValorCtb) {
        grdCC->setCurrentCell(linha, colValorCtb);
        return;
    }
    if (linha + 1 >= grdCC->rowCount()) {
        const QSignalBlocker bloqueio(grdCC);
        grdCC->insertRow(linha + 1);
        grdCC->setItem(linha + 1, colCentroCtb, new QTableWidgetItem);
        auto *d = new QTableWidgetItem;
        d->setFlags(d->flags() & ~Qt::ItemIsEditable);
        grdCC->setItem(linha + 1, colDescricaoCtb, d);
        auto *v = new QTableWidgetItem;
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdCC->setItem(linha + 1, colValorCtb, v);
    }
    grdCC->setCurrentCell(linha + 1, colCentroCtb);
    grdCC->setFocus();
}

void TEdicaoContabilizacaoPorCC::Preparar(db::Dataset *linhas, std::vector<CentroEValor> origem)
{
    Linhas = linhas;
    Origem = std::move(origem);
    cbxDC->setCurrentIndex(0);
    edtConta->clear();
    edtValor->clear();
    edtHistorico->clear();
    edtCadastro->clear();
    edtObservacoes->clear();
    edtRateio->clear();
    grdCC->setRowCount(0);
    cbxDC->setFocus();
}

QString TEdicaoContabilizacaoPorCC::Conta() const { return edtConta->text().trimmed(); }

double TEdicaoContabilizacaoPorCC::Valor() const { return TextoNoValorCtb(edtValor->text()); }

void TEdicaoContabilizacaoPorCC::PreencherGrade(const std::vector<CentroEValor> &linhas)
{
    const QSignalBlocker bloqueio(grdCC);
    grdCC->setRowCount(0);
    for (const auto &[centro, valor] : linhas) {
        const int n = grdCC->rowCount();
        grdCC->insertRow(n);
        grdCC->setItem(n, colCentroCtb, new QTableWidgetItem(centro));
        auto *d = new QTableWidgetItem(DescricaoDoCentroCtb(centro));
        d->setFlags(d->flags() & ~Qt::ItemIsEditable);
        grdCC->setItem(n, colDescricaoCtb, d);
        auto *v = new QTableWidgetItem(ValorNoTextoCtb(valor));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdCC->setItem(n, colValorCtb, v);
    }
    if (grdCC->rowCount() > 0)
        grdCC->setCurrentCell(0, colCentroCtb);
}

std::vector<CentroEValor> TEdicaoContabilizacaoPorCC::Distribuicao() const
{
    std::vector<CentroEValor> r;
    for (int i = 0; i < grdCC->rowCount(); ++i) {
        const QTableWidgetItem *c = grdCC->item(i, colCentroCtb), *v = grdCC->item(i, colValorCtb);
        const QString centro = c ? c->text().trimmed() : QString();
        const double valor = v ? TextoNoValorCtb(v->text()) : 0;
        if (centro.isEmpty() && ValorNulo(valor))
            continue;
        r.emplace_back(centro, valor);
    }
    return r;
}

double TEdicaoContabilizacaoPorCC::TotalDistribuido() const
{
    double total = 0;
    for (const auto &d : Distribuicao())
        total += d.second;
    return total;
}

void TEdicaoContabilizacaoPorCC::FocarOkQuandoFecha()
{
    if (std::fabs(TotalDistribuido() - Valor()) < ToleranciaValor)
        btnOk->setFocus();
}

void TEdicaoContabilizacaoPorCC::AtualizarDistribuicao()
{
    if (grdCC->rowCount() > 0 || Conta().isEmpty() || ValorNulo(Valor()))
        return;
    try {
        PreencherGrade(RatearContaPorCC(Conta(), Valor(), Origem, edtRateio->text()));
        FocarOkQuandoFecha();
    } catch (const std::exception &e) {
        MensagemErro(QString::fromUtf8(e.what()));
    }
}

void TEdicaoContabilizacaoPorCC::btnRatearClick()
{
    try {
        if (Conta().isEmpty())
            throw EErro(QStringLiteral("Categoria não foi definida"));
        if (!ValorPositivo(Valor()))
            throw EErro(QStringLiteral("Valor não foi definido"));
        PreencherGrade(RatearContaPorCC(Conta(), Valor(), Origem, edtRateio->text()));
        FocarOkQuandoFecha();
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
    } catch (const std::exception &e) {
        MensagemErro(QString::fromUtf8(e.what()));
    }
}

bool TEdicaoContabilizacaoPorCC::Registrar()
{
    if (!Linhas)
        return false;
    // Nothing is appended unless every line is: the lines stay as they were after an error.
    std::shared_ptr<db::Dataset::Snapshot> antes;
    try {
        const std::vector<CentroEValor> partes = Distribuicao();
        double soma = 0;
        for (const auto &p : partes)
            soma += p.second;
        if (std::fabs(soma - Valor()) > ToleranciaValor)
            throw EErro(QStringLiteral("Valor distribuido de %1 não bate com valor do lançamento que é %2")
                            .arg(ValorNoTextoCtb(soma), ValorNoTextoCtb(Valor())));
        for (const auto &p : partes)
            if (p.first.isEmpty())
                throw EErro(QStringLiteral("Centro de custo não foi definido"));
        if (AntesDeRegistrar)
            AntesDeRegistrar();
        if (Linhas->isEditing())
            Linhas->post();
        antes = Linhas->snapshot();
        const QString lado = cbxDC->currentData().toString();
        const int cadastro = edtCadastro->text().trimmed().toInt();
        const auto definir = [this](const char *campo, const QVariant &valor) {
            if (db::Field *f = Linhas->findField(QString::fromLatin1(campo)))
                f->setValue(valor);
        };
        for (const auto &[centro, valor] : partes) {
            Linhas->append();
            definir("A02_CODCTA", Conta());
            const QString observacoes = edtObservacoes->text().trimmed();
            definir("A02_CODDOC", observacoes.isEmpty() ? QVariant() : QVariant(observacoes));
            definir("A02_D_C", lado);
            const QString historico = edtHistorico->toPlainText();
            definir("A02_HISTOR", historico.isEmpty() ? QVariant() : QVariant(historico));
            definir("A02_VALOR", valor);
            if (cadastro > 0)
                definir("NUMCAD", cadastro);
            definir("CONTACC", centro);
            Linhas->post();
        }
        return true;
    } catch (const std::exception &e) {
        if (antes) {
            if (Linhas->isEditing())
                Linhas->cancel();
            Linhas->restore(*antes);
        }
        if (const auto *erro = dynamic_cast<const EErro *>(&e))
            MensagemErro(erro->Mensagem());
        else
            MensagemErro(QString::fromUtf8(e.what()));
        return false;
    }
}

void TEdicaoContabilizacaoPorCC::btnRegistrarClick()
{
    if (Registrar())
        Preparar(Linhas);
}

void TEdicaoContabilizacaoPorCC::btnOkClick()
{
    if (Registrar())
        accept();
}
