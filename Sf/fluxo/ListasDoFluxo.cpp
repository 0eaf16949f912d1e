/*
 * Builds the control groups for situation, origins, dates, accounts, cost centres and currency,
 * and turns their state back into values. Where a choice is remembered, the form's storage
 * receives a pair of closures, one reading and one writing the widget; they hold its pointer, so
 * the widget must outlive any use of that storage. The lists carry meaning in their text and
 * order: an account's item starts with the code that the balance sum parses back, and cost-centre
 * items pair by index with a separate list of stored codes.
 */
#include "Sf/fluxo/ListasDoFluxo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/settings/FormStorage.h"
#include "banking/movimento/CalcularSaldos.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>

namespace sf {

QGroupBox *GrupoDaSituacao(QWidget *pai, Qt::Orientation sentido, settings::FormStorage &memoria, QCheckBox *&quitados,
                           QCheckBox *&pendentes)
{
    auto *grupo = new QGroupBox(QString::fromUtf8("Situação"), pai);
    grupo->setObjectName(QStringLiteral("grbSituacao"));
    QBoxLayout *layout = sentido == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(grupo)) : new QVBoxLayout(grupo);
    const auto marca = [&](const QString &nome, const QString &texto) {
        auto *c = new QCheckBox(texto, grupo);
        c->setObjectName(nome);
        memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        layout->addWidget(c);
        return c;
    };
    quitados = marca(QStringLiteral("ckbQuitados"), QStringLiteral("Quitados"));
    pendentes = marca(QStringLiteral("ckbPendentes"), QStringLiteral("Pendentes"));
    // The default goes in after the storage closures are registered and holds until a stored value
    // is written back.
    quitados->setChecked(true);
    return grupo;
}

// Item i shows origens[i], and the remembered text is positional too: six origins in their initial
// state are kept as 110000. A changed order would hand old checks to other origins.
QListWidget *ListaDeOrigens(const char *const *origens, int quantas, QWidget *pai, settings::FormStorage &memoria)
{
    auto *lista = new QListWidget(pai);
    lista->setObjectName(QStringLiteral("clbOrigem"));
    for (int i = 0; i < quantas; ++i) {
        auto *item = new QListWidgetItem(QString::fromUtf8(origens[i]), lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i < 2 ? Qt::Checked : Qt::Unchecked);
    }
    memoria.addText(
        QStringLiteral("clbOrigem.Checks"),
        [lista] {
            QString s;
            for (int i = 0; i < lista->count(); ++i)
                s += lista->item(i)->checkState() == Qt::Checked ? u'1' : u'0';
            return s;
        },
        [lista](const QString &v) {
            // Stops at the shorter of list and text, so items past a short text keep their present
            // check: 01 on six items unchecks the first, checks the second and leaves four alone.
            for (int i = 0; i < lista->count() && i < v.size(); ++i)
                lista->item(i)->setCheckState(v[i] == u'1' ? Qt::Checked : Qt::Unchecked);
        });
    // tall enough to show every origin without a scroll bar
    lista->setFixedHeight(lista->sizeHintForRow(0) * quantas + 2 * lista->frameWidth() + 4);
    return lista;
}

void AbrirContas(db::Dataset &contas, bool inativas)
{
    contas.close();
    // A null inativa counts as active, hence the test for null beside the one for N; comparing
    // with N alone would drop those accounts.
    contas.setSql(QStringLiteral("select CODCONTA, NOMEBANCO, SALDO_N, DIASLIB from CONTA\n")
                  + (inativas ? QString() : QStringLiteral("where (inativa is null or inativa='N') "))
                  + QStringLiteral("\norder by NOMEBANCO"));
    contas.open();
}

void ListarContas(db::Dataset &contas, QListWidget *lista)
{
    lista->clear();
    // Goes back to the first row, so the same open dataset can be listed again. The code and one
    // space lead the text because SaldoInicialDasContas cuts it at the first space: "12 Banco"
    // gives account 12.
    for (contas.first(); !contas.eof(); contas.next()) {
        auto *item = new QListWidgetItem(contas.fieldByName(QStringLiteral("CODCONTA")).asString().trimmed() + u' '
                                             + contas.fieldByName(QStringLiteral("NOMEBANCO")).asString().trimmed(),
                                         lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void MarcarTodas(QListWidget *lista, bool marcar)
{
    for (int i = 0; i < lista->count(); ++i) {
        lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
        if (!marcar)
            lista->item(i)->setSelected(false);
    }
}

// The storage keys are built from the object names at this moment, so the buttons must be named
// before the call.
void LembrarSaldoInicial(settings::FormStorage &memoria, std::initializer_list<QRadioButton *> escolhas, QLineEdit *saldo)
{
    // only the checked one is restored; checking it unchecks the others
    for (QRadioButton *r : escolhas)
        memoria.addBoolean(r->objectName() + QStringLiteral(".Checked"), [r] { return r->isChecked(); }, [r](bool v) {
            if (v)
                r->setChecked(true);
        });
    memoria.addText(QStringLiteral("edtSaldoInicial.Value"), [saldo] { return saldo->text(); },
                    [saldo](const QString &v) { saldo->setText(v); });
}

TGrupoDoSaldoInicial GrupoDoSaldoInicial(QWidget *pai, settings::FormStorage &memoria, std::function<void(bool)> marcar)
{
    TGrupoDoSaldoInicial g;
    g.Grupo = new QGroupBox(QStringLiteral("Saldo inicial"), pai);
    g.Grupo->setObjectName(QStringLiteral("rgpSaldo"));
    g.Grade = new QGridLayout(g.Grupo);
    g.Grade->setVerticalSpacing(2);
    g.Informar = new QRadioButton(QStringLiteral("Informado:"), g.Grupo);
    g.Informar->setObjectName(QStringLiteral("rdbInformarSaldo"));
    g.Saldo = new QLineEdit(g.Grupo);
    g.Saldo->setObjectName(QStringLiteral("edtSaldoInicial"));
    g.Saldo->setAccessibleName(QStringLiteral("Informado:"));
    g.Todas = new QRadioButton(QStringLiteral("Todas as contas somadas"), g.Grupo);
    g.Todas->setObjectName(QStringLiteral("rdbTodasAsContas"));
    g.Escolher = new QRadioButton(QString::fromUtf8("Só as contas marcadas abaixo:"), g.Grupo);
    g.Escolher->setObjectName(QStringLiteral("rdbEscolherContas"));
    g.Todas->setChecked(true);
    g.Contas = new QListWidget(g.Grupo);
    g.Contas->setObjectName(QStringLiteral("clbContas"));
    g.Contas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g.Contas->setContextMenuPolicy(Qt::CustomContextMenu);
    g.Contas->setMaximumHeight(72);
    // The closure below takes the list's pointer rather than g, a local that is returned by value.
    QListWidget *contas = g.Contas;
    QObject::connect(contas, &QWidget::customContextMenuRequested, contas, [contas, marcar](const QPoint &p) {
        QMenu menu(contas);
        menu.addAction(QStringLiteral("Marcar todas"), contas, [marcar] { marcar(true); });
        menu.addAction(QStringLiteral("Desmarcar todas"), contas, [marcar] { marcar(false); });
        // exec blocks until the menu closes, so the local menu outlives the handling of the chosen
        // action.
        menu.exec(contas->mapToGlobal(p));
    });
    QCheckBox *ticado = g.Ticado = new QCheckBox(QStringLiteral("Ticado"), g.Grupo);
    ticado->setObjectName(QStringLiteral("chkSTicado"));
    memoria.addBoolean(QStringLiteral("chkSTicado.Checked"), [ticado] { return ticado->isChecked(); },
                       [ticado](bool v) { ticado->setChecked(v); });
    LembrarSaldoInicial(memoria, {g.Informar, g.Todas, g.Escolher}, g.Saldo);
    g.Grade->addWidget(g.Informar, 0, 0);
    g.Grade->addWidget(g.Saldo, 0, 1);
    g.Grade->addWidget(g.Todas, 1, 0, 1, 2);
    g.Grade->addWidget(g.Escolher, 2, 0, 1, 2);
    g.Grade->addWidget(g.Contas, 3, 0, 1, 2);
    g.Grade->addWidget(g.Ticado, 4, 0);
    return g;
}

double SaldoInicialDasContas(bool informado, const QString &digitado, bool escolher, const QListWidget *contas, bool ticado,
                             const QDate &inicio)
{
    if (informado) {
        const QString texto = digitado.trimmed();
        if (texto.isEmpty())
            return 0;
        bool ok = false;
        // The Brazilian format is tried first, the plain one second: 1.234,56 gives 1234.56 here,
        // while 1234.56 fails, its point being misplaced as a thousands separator, and is read by
        // the second attempt. A text such as 1.234 therefore means 1234. What neither accepts
        // raises EErro.
        const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
        if (ok)
            return v;
        const double c = texto.toDouble(&ok);
        if (!ok)
            throw EErro(QString::fromUtf8("Saldo inicial inválido: ") + texto);
        return c;
    }
    // The balance wanted is the one before the period opens: for a start on 10/03 each account is
    // asked for 09/03 at 00:00.
    const QDateTime vespera(inicio.addDays(-1), QTime(0, 0));
    double total = 0;
    for (int i = 0; i < contas->count(); ++i) {
        // Without escolher the check marks are ignored and each listed account counts, inactive
        // ones too if they were loaded.
        if (escolher && contas->item(i)->checkState() != Qt::Checked)
            continue;
        const int conta = contas->item(i)->text().section(u' ', 0, 0).toInt();
        // One call yields both balances and ticado picks the one added: accounts with 100 and 250,
        // of which 80 and 250 are reconciled, give 350 or 330.
        double saldo = 0, conciliado = 0;
        CalcularSaldo(vespera, conta, saldo, conciliado);
        total += ticado ? conciliado : saldo;
    }
    return total;
}

QDateEdit *DataGuardada(QWidget *pai, const QString &nome, settings::FormStorage &memoria)
{
    QDateEdit *d = CriarDataOpcional(pai, nome);
    memoria.addText(nome + QStringLiteral(".Date"), [d] { return DataOpcional(d).toString(Qt::ISODate); }, [d](const QString &v) {
        // An empty stored text parses to an invalid date and is skipped, which leaves the control
        // as it was created.
        if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
            d->setDate(dia);
    });
    return d;
}

QString CodigoNaMascara(const QString &mascara, const QString &codigo)
{
    const QStringList niveis = ObterNiveis(mascara);
    return niveis.isEmpty() ? codigo : AjustarEspacosAposPonto(DividirCodigo(niveis, codigo));
}

void ListarCentrosDeCusto(db::Dataset &centros, db::Connection &empresa, QListWidget *lista, QStringList &codigos,
                          const QStringList &marcados)
{
    lista->clear();
    codigos.clear();
    db::Dataset mascara(QStringLiteral("qryMascara"));
    mascara.setConnection(&empresa);
    mascara.setLockType(db::LockType::ReadOnly);
    mascara.setSql(QStringLiteral("select MASCCCUSTO from PEMPRESA"));
    mascara.open();
    // With no row in PEMPRESA the mask is empty, and CodigoNaMascara then shows the codes as
    // stored.
    const QString m = mascara.eof() ? QString() : mascara.field(0).asString().trimmed();
    // Walks on from the current row without returning to the first, so the statement must come
    // freshly opened; it is left at its end.
    for (; !centros.eof(); centros.next()) {
        const QString codigo = centros.field(0).asString().trimmed();
        codigos << codigo;
        auto *item = new QListWidgetItem(CodigoNaMascara(m, codigo) + u' ' + centros.field(1).asString().trimmed(), lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The match is on the whole shown text, code and description, so a changed mask or
        // description leaves the item unchecked.
        item->setCheckState(marcados.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList CodigosMarcados(const QListWidget *lista, const QStringList &codigos)
{
    QStringList s;
    // Item i belongs to code i, which holds as long as the list is neither sorted nor edited after
    // ListarCentrosDeCusto filled both.
    for (int i = 0; i < lista->count() && i < codigos.size(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            s << codigos[i];
    return s;
}

void ListarMoedas(db::Dataset &moedas, db::Connection &geral, QComboBox *lista)
{
    moedas.setConnection(&geral);
    moedas.setLockType(db::LockType::ReadOnly);
    moedas.setSql(QStringLiteral("select A04_DESMOE, A04_CODMOE from LCBA4 order by A04_DESMOE"));
    moedas.open();
    // The empty item must be at index 0, where LigarMoeda goes for a code it does not find.
    lista->addItem(QString());
    for (; !moedas.eof(); moedas.next())
        lista->addItem(moedas.field(0).asString().trimmed(), moedas.field(1).asString().trimmed());
}

std::function<void()> LigarMoeda(QObject *dono, QLineEdit *codigo, QComboBox *moedas)
{
    const auto mostrar = [codigo, moedas] {
        const int i = moedas->findData(codigo->text().trimmed());
        // Without this blocker the combo would write back while the operator types: at the 1 of a
        // code 12, with no currency coded 1, it moves to the empty item, and that change would
        // erase the half-typed code.
        const QSignalBlocker b(moedas);
        moedas->setCurrentIndex(i < 0 ? 0 : i);
    };
    QObject::connect(codigo, &QLineEdit::textChanged, dono, mostrar);
    QObject::connect(moedas, &QComboBox::currentIndexChanged, dono, [codigo, moedas](int i) {
        // Blocks the way back, so other listeners of the field miss this textChanged too. The
        // empty item has no data, so choosing it clears the code.
        const QSignalBlocker b(codigo);
        codigo->setText(moedas->itemData(i).toString());
    });
    // The links react to changes; a code already in the field shows its currency once the caller
    // runs this.
    return mostrar;
}

} // namespace sf
