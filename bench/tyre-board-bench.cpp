// The tyre board of a vehicle with 22 wheel positions taken, and its list of 500 tyres in stock;
// the floor reads the same tyre rows with plain statements.
#include "bench/Piso.h"
#include "bench/ServidorDoDocumento.h"
#include "fleet/Veiculo.h"
#include "fleet/pneus/PneuCnf.h"
#include "fleet/pneus/PneuTroca.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetModel.h"

#include "fleet/equipamento/ConfiguracaoDePneus.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The floor's first statement spells this number out in its text, so the two must change together.
constexpr int kVeiculo = 32000;
// Both the rows inserted and the counts expected by the checks come from here, so the checks hold
// at whichever size is in force.
int PneusEmEstoque() { return TamanhoDaBancada(500, 20); }

// The figure, its floor and the probe all call this; the static flag lets only the first call
// insert, since the same vehicle and place must not be inserted twice.
void PrepararQuadro()
{
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    db::Connection c(QStringLiteral("bench_quadro_pneus"));
    c.setConnectionString(bench_documento::servidorDoDocumento().conexao);
    c.open();
    // All the rows go in one transaction and become visible to the other connections together, at
    // the commit.
    db::TransactionGuard t(c);
    c.execute(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('QPN', 'Pátio dos pneus', 'Q1')"));
    c.execute(QString::fromUtf8("insert into Veículo (Veículo, Descrição, UnidadeMedidor, Local, Situação, Configuração, QtdePneus, QtdeEstepes) "
                                "values (%1, 'Carreta do quadro', 'K', 'QPN', 'Ativo', 33, 24, 0)").arg(kVeiculo));
    c.execute(QStringLiteral("insert into EQUIPSM (Veículo, PREFIXO) values (%1, 'QP-1')").arg(kVeiculo));
    c.execute(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Operação) values (%1, '2026-03-01', 9000, 9000, 'Leitura')")
                  .arg(kVeiculo));
    // Four codes for each of L1 to L5 and two for L6 make 22, the number the checks below spell
    // out. The vehicle is recorded with 24 tyres, so its places are not all taken.
    const QStringList posicoes = QStringLiteral("L1DE L1DI L1EE L1EI L2DE L2DI L2EE L2EI L3DE L3DI L3EE L3EI L4DE L4DI L4EE L4EI L5DE L5DI L5EE L5EI L6DE L6DI")
                                     .split(u' ');
    for (int i = 0; i < posicoes.size(); ++i)
        c.execute(QString::fromUtf8("insert into PNEU (Código, Situação, Estado, Veículo, Posição, Eixo, LocalDeEstoque) "
                                    "values ('QV%1', 'Veículo', 'Novo', %2, '%3', 'D', 'QPN')")
                      .arg(i)
                      .arg(kVeiculo)
                      .arg(posicoes[i]));
    // No vehicle and no position: these rows are told from the mounted ones by Situação alone, as
    // both kinds share the stock place QPN.
    for (int i = 0; i < PneusEmEstoque(); ++i)
        c.execute(QString::fromUtf8("insert into PNEU (Código, Situação, Estado, LocalDeEstoque) values ('QE%1', 'Estoque', 'Novo', 'QPN')").arg(i));
    // Exactly one history row per tyre, mounted or in stock, found by the place they share. The
    // floor joins PneuHis without choosing a row, so a second one for a stock tyre would raise its
    // count and fail its check.
    c.execute(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado) select ID_Pneu, '2026-03-01', Situação, Estado, 0 "
                                "from PNEU where LocalDeEstoque = 'QPN'"));
    t.commit();
}

// Measures the whole life of the board: built, given a vehicle, switched to the stock list and
// destroyed, once per iteration.
void peloQuadro(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararQuadro();
    CriarModuloVeiculo();
    for (auto _ : estado) {
        TPneuTroca quadro;
        // Setting the prefix is all it takes to load the vehicle; the markers are read straight
        // afterwards, so the loading has to finish within this call.
        quadro.edtVeiculo->setText(QStringLiteral("QP-1"));
        int montados = 0;
        // Without a layout the loop runs over an empty list, so the count stays at zero and the
        // check below reports it instead of a null pointer being followed.
        for (TRotuloPneu *r : quadro.Configuracao() ? quadro.Configuracao()->Rotulos() : QList<TRotuloPneu *>{})
            montados += r->Pneu() > 0 ? 1 : 0;
        quadro.SelecionarPneusGrid(QStringLiteral("Estoque"));
        if (montados != 22 || quadro.qryPneus.recordCount() != PneusEmEstoque())
            estado.SkipWithError("the board did not show the vehicle's and the stock's tyres");
    }
}

void pelaLeituraDireta(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararQuadro();
    for (auto _ : estado) {
        int linhas = 0;
        // Both statements have Código as their second column, which is why one loop can count the
        // rows of either through field(1).
        for (const char *sql : {"select p.ID_Pneu, p.Código, p.Posição from PNEU p where p.Veículo = 32000",
                                "select p.ID_Pneu, p.Código, p.Estado, p.Acumulado, h.Data from PNEU p left join PneuHis h on h.ID_Pneu = p.ID_Pneu "
                                "where p.Situação = 'Estoque' and p.LocalDeEstoque = 'QPN' order by p.Código"}) {
            db::Dataset d;
            d.setLockType(db::LockType::ReadOnly);
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QString::fromUtf8(sql));
            d.open();
            // Reading a field of every row makes the floor pay for fetching them, not just for
            // opening the statement. A blank code is not counted and so fails the check.
            for (d.first(); !d.eof(); d.next())
                linhas += d.field(1).asString().isEmpty() ? 0 : 1;
        }
        // With 500 tyres in stock the two statements together must give 522 rows.
        if (linhas != 22 + PneusEmEstoque())
            estado.SkipWithError("the tyres were not read");
    }
}


// The probe: the statements the board runs for the vehicle, each in a data set as the floor
// opens its own, and a window of plain Qt widgets with the board's tree (the nearest class of
// each widget, the layout's drawing and its markers with their texts, the two lists' views
// over item models filled with the same rows, the filter's editable combo box, the same
// layouts), made and freed as the figure makes and frees the board; none of the board's logic.
namespace sonda {

// Opens a read-only data set on the given connection, or on the company's when none is given, and
// returns the same object. The caller keeps ownership and must keep it alive while a view shows
// it.
db::Dataset &Aberto(db::Dataset &d, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parametros,
                    db::Connection *conexao = nullptr)
{
    // Closed first because the tyre list sends two statements in turn through one data set.
    d.close();
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(conexao ? conexao : &ModuloDados->Empresa);
    d.setSql(sql);
    // The parameters are filled after the text is set, since their names come from that statement.
    // A name used several times in it, such as :Veiculo, is given once.
    for (const auto &[nome, valor] : parametros)
        d.paramByName(QString::fromUtf8(nome)).setValue(valor);
    d.open();
    return d;
}

// a list's view over the shared grid model of its data set, with the list's columns, their
// widths in characters (0: the field's own) and titles
QTableView *Vista(QWidget *dono)
{
    auto *v = new QTableView(dono);
    // The model is a child of the view and is freed with it. Mostrar casts the view's model back
    // to this type, so a view given to it must come from here.
    v->setModel(new ui::DatasetModel(v));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->verticalHeader()->setFixedWidth(12);
    return v;
}

// Ties a view to a data set and sets its columns. The data set may still be closed when every
// column states its width; a width of 0 needs the field, hence an open statement.
void Mostrar(QTableView *v, db::Dataset &d, std::initializer_list<ui::DatasetModel::Column> colunas)
{
    auto *m = static_cast<ui::DatasetModel *>(v->model());
    // The second tyre list arrives in the data set the view already shows, so only its columns are
    // replaced.
    if (m->dataset() != &d)
        m->setDataset(&d);
    m->setColumns(colunas);
    const int unidade = v->fontMetrics().averageCharWidth();
    // At least four characters, plus 8 pixels of margin. With an average character of 7 pixels, a
    // width of 20 gives 148 pixels and a width of 3 gives 36.
    for (int c = 0; c < m->columnCount(); ++c)
        v->setColumnWidth(c, std::max(4, m->columnWidth(c)) * unidade + 8);
}

const char *const kOperador =
    "select NUMERO, [Acesso livre a Centro de Custo], [Acesso livre a Contas], [Acesso livre a locais] from OPERADOR where NOME=:Nome";
const char *const kVeiculos =
    "select e.PREFIXO, v.Veículo, v.Modelo, v.Tipo, v.Marca, v.Descrição, v.Cor, v.AnoFabricação, v.AnoModelo, "
    "v.Configuração, v.Placa, v.UnidadeMedidor, v.Local from Veículo v left join EQUIPSM e on e.Veículo = v.Veículo\n"
    "where (:Filial = '' or v.Local in (select l.LOCAL from LOCAL l where l.FILIAL = :Filial))\n"
    "order by e.PREFIXO, v.Veículo";
// The loop over the mounted tyres reads these columns by position: 0 the id, 1 the code, 2 the
// position. Their order must stay as it is.
const char *const kMontados = "select ID_Pneu, Código, Posição from PNEU where Veículo = :Veiculo";
// A condition to append to either list below: it starts with "and" and uses their aliases p and
// vp. A tyre's place is its vehicle's, or its stock place when it has no vehicle, and must belong
// to the same branch as the vehicle on show.
const char *const kDaFilialDoVeiculo =
    "and coalesce(vp.Local, p.LocalDeEstoque) in (select l.LOCAL from LOCAL l where l.FILIAL = (select lv.FILIAL from Veículo v "
    "join EQUIPSM e on e.Veículo = v.Veículo join LOCAL lv on lv.LOCAL = v.Local where v.Veículo = :VeiculoDaFilial))\n";
// The subquery picks the latest history row, the higher id winning on equal dates, so the join
// never multiplies a tyre. A blank Situação falls back to that row's operation, then to 'Estoque'.
// The text ends without a line break, so whatever is appended must begin with one.
const char *const kListaDoVeiculo =
    "select r.Dimensão, r.Construção, coalesce(p.Marca, r.MARCA) as Marca, coalesce(p.Modelo, r.Modelo) as Modelo, p.Código, p.Eixo, "
    "p.Posição, p.Acumulado, p.Estado, p.ID_Pneu as [Id Pneu], h.Data as Entrada, h.ID_PneuHis as [Id Histórico], h.Medidor\n"
    "from PNEU p left join REF r on r.NUMREF = p.NUMREF\n"
    "left join PneuHis h on h.ID_PneuHis = (select top 1 x.ID_PneuHis from PneuHis x where x.ID_Pneu = p.ID_Pneu order by x.Data desc, "
    "x.ID_PneuHis desc)\n"
    "left join Veículo vp on vp.Veículo = p.Veículo\n"
    "where coalesce(nullif(rtrim(p.Situação), ''), h.Operação, 'Estoque') = :Situacao\n"
    "and p.Veículo = :Veiculo";
// Shows no history columns, so the history is consulted only for a tyre whose own Situação is
// blank.
const char *const kListaDoEstoque =
    "select r.Dimensão, r.Construção, coalesce(p.Marca, r.MARCA) as Marca, coalesce(p.Modelo, r.Modelo) as Modelo, p.Código, "
    "p.Acumulado, p.Estado, p.ID_Pneu as [Id Pneu]\n"
    "from PNEU p left join REF r on r.NUMREF = p.NUMREF\n"
    "left join Veículo vp on vp.Veículo = p.Veículo\n"
    "where coalesce(nullif(rtrim(p.Situação), ''), (select top 1 x.Operação from PneuHis x where x.ID_Pneu = p.ID_Pneu order by "
    "x.Data desc, x.ID_PneuHis desc), 'Estoque') = :Situacao\n";
QString u8(const char *t) { return QString::fromUtf8(t); }

void medir(benchmark::State &estado)
{
    bench_documento::TConexaoDoDocumento conexao;
    PrepararQuadro();
    // Comment lines only, which leave the result alone. The leading line break also keeps the
    // appended condition apart from the :Veiculo that ends the vehicle's list.
    const QString lista = u8("\n/*Linha 2*/\n/*Linha 3*/\n/*Linha 4*/\n");
    for (auto _ : estado) {
        // the lists' data sets outlive the window, as the board's own
        db::Dataset operador, veiculos, pneusDaLista;
        // Declared after the three data sets and therefore destroyed before them, taking along
        // every widget, view and model created below as its children.
        QWidget janela(nullptr, Qt::Window);
        janela.setWindowTitle(u8("Pneu: Registro de movimentações"));
        auto *principal = new QVBoxLayout(&janela);
        auto *filtros = new QHBoxLayout;
        // Adds a label and an edit to a row and returns the edit. Only the prefix's is kept; the
        // others are there for their cost.
        const auto campo = [&](QBoxLayout *em, const char *rotulo) {
            em->addWidget(new QLabel(u8(rotulo), &janela));
            auto *e = new QLineEdit(&janela);
            em->addWidget(e);
            return e;
        };
        campo(filtros, "Filial:");
        QLineEdit *prefixo = campo(filtros, "Prefixo:");
        auto *medidor = new QLabel(&janela), *acumulado = new QLabel(&janela), *placa = new QLabel(&janela);
        for (QLabel *l : {medidor, acumulado, placa})
            filtros->addWidget(l);
        principal->addLayout(filtros);
        QTableView *grdVeiculos = Vista(&janela);
        principal->addWidget(grdVeiculos, 1);
        auto *meio = new QHBoxLayout;
        auto *painel = new QWidget(&janela);
        painel->setMinimumSize(452, 201);
        auto *noPainel = new QHBoxLayout(painel);
        noPainel->setContentsMargins(0, 0, 0, 0);
        meio->addWidget(painel);
        auto *direito = new QVBoxLayout;
        for (const char *b : {"Estoque", "Conserto", "Recape", "Sucata", "Baixa"}) {
            auto *botao = new QToolButton(&janela);
            botao->setText(u8(b));
            botao->setCheckable(true);
            direito->addWidget(botao);
        }
        direito->addStretch();
        meio->addLayout(direito);
        principal->addLayout(meio);
        auto *titulo = new QHBoxLayout;
        auto *tituloDaLista = new QLabel(&janela);
        titulo->addWidget(tituloDaLista, 1);
        auto *filtro = new QComboBox(&janela);
        filtro->setEditable(true);
        filtro->setInsertPolicy(QComboBox::NoInsert);
        filtro->setMinimumWidth(120);
        titulo->addWidget(filtro);
        campo(titulo, "Modelo:");
        campo(titulo, "Dimensão:");
        principal->addLayout(titulo);
        QTableView *pneus = Vista(&janela);
        principal->addWidget(pneus, 2);
        (new QMenu(&janela))->addAction(QString());

        // the operator's places, then the vehicles
        Aberto(operador, u8(kOperador), {{"Nome", ModuloDados->ObterNomeOperador().trimmed()}}, &ModuloDados->EmpresaAdm);
        // Every width here is stated, so the columns can be set before the statement is opened;
        // the tyre lists, with widths of 0, go the other way round.
        Mostrar(grdVeiculos, veiculos,
                {{u8("PREFIXO"), 10, u8("Prefixo")}, {u8("Veículo"), 6, {}}, {u8("Modelo"), 20, {}}, {u8("Tipo"), 3, {}}, {u8("Marca"), 20, {}},
                 {u8("Descrição"), 30, {}}, {u8("Cor"), 15, {}}, {u8("AnoFabricação"), 4, u8("Fabricação")}, {u8("AnoModelo"), 4, u8("Modelo")}});
        Aberto(veiculos, u8(kVeiculos), {{"Filial", QString()}});
        // Leaves the data set on the vehicle's row. The number, the layout and the plate are all
        // read from that current row further down, so nothing in between may move it.
        veiculos.locate(QStringLiteral("PREFIXO"), QStringLiteral("QP-1"));
        const int veiculo = veiculos.fieldByName(u8("Veículo")).asInteger();
        // Nothing is connected to this edit, so the text starts no loading; the steps that follow
        // are written out by hand.
        prefixo->setText(QStringLiteral("QP-1"));

        // the layout's drawing, a shape with its panel and a marker per position
        auto *desenho = new QFrame(painel);
        desenho->setFixedSize(452, 201);
        QFont negrito = desenho->font();
        negrito.setBold(true);
        desenho->setFont(negrito);
        auto *imagem = new QLabel(desenho);
        imagem->setGeometry(0, 0, 451, 201);
        imagem->setPixmap(DesenhoDaConfiguracaoPneu(veiculos.fieldByName(u8("Configuração")).asInteger()));
        // Both are keyed by position code and filled together, so a code found in one is in the
        // other. They own nothing: the widgets belong to the drawing.
        QHash<QString, QLabel *> marcadores;
        QHash<QString, QFrame *> formas;
        for (const TPosicaoNoDesenho &p : PosicoesNoDesenho(veiculos.fieldByName(u8("Configuração")).asInteger())) {
            auto *forma = new QFrame(desenho);
            forma->setGeometry(p.retangulo.toRect());
            auto *nome = new QLabel(p.codigo, forma);
            nome->setAlignment(Qt::AlignCenter);
            nome->setAutoFillBackground(true);
            // A strip 16 pixels high at mid-height, 2 pixels in from each side: in a rectangle of
            // 30 by 40 it starts at (2, 12) and is 26 wide.
            nome->setGeometry(QRect(2, int(p.retangulo.height()) / 2 - 8, int(p.retangulo.width()) - 4, 16));
            auto *marcador = new QLabel(p.codigo, desenho);
            marcador->setAlignment(Qt::AlignCenter);
            marcador->setAutoFillBackground(true);
            const QRect r = p.retangulo.toRect();
            // Placed from the centre of the position, whatever its size: a centre at (100, 60)
            // puts the marker at (81, 52), 33 by 16.
            marcador->setGeometry(r.center().x() - 19, r.center().y() - 8, 33, 16);
            marcador->setToolTip(u8("Posição=") + p.codigo);
            forma->setToolTip(marcador->toolTip());
            marcadores.insert(p.codigo, marcador);
            formas.insert(p.codigo, forma);
        }
        noPainel->addWidget(desenho);
        db::Dataset montados;
        Aberto(montados, u8(kMontados), {{"Veiculo", veiculo}});
        QSet<QString> ocupadas;
        for (montados.first(); !montados.eof(); montados.next()) {
            // Trimmed because the lookup needs the exact code; trailing blanks from the column
            // would make it miss.
            const QString posicao = montados.field(2).asString().trimmed();
            // A position the layout does not have gives a null marker and is passed over. It stays
            // out of the set, as a repeated position adds nothing to it, so either case leaves
            // fewer than 22 and fails the final check.
            if (QLabel *m = marcadores.value(posicao)) {
                m->setText(montados.field(1).asString().trimmed());
                m->setToolTip(m->toolTip() + u8("\r\nVeículo=") + QString::number(veiculo) + u8("\r\nId Pneu=") + montados.field(0).asString());
                ocupadas.insert(posicao);
            }
        }
        // Each position shows one of its two widgets: the marker with the tyre's code when taken,
        // the bare shape when free.
        for (auto it = marcadores.cbegin(); it != marcadores.cend(); ++it) {
            it.value()->setVisible(ocupadas.contains(it.key()));
            formas.value(it.key())->setVisible(!ocupadas.contains(it.key()));
        }

        // the vehicle's unit, meter and accumulated
        db::Dataset leitura;
        // One row without a table of its own: unit, meter and accumulated, the last two read by
        // position below. The date is null but still carries the date-time type.
        Aberto(leitura,
               u8("select (select v.UnidadeMedidor from Veículo v where v.Veículo = :Veiculo) as UnidadeMedidor, "
                  "dbo.ObterMedidorVeiculoNaData( :Veiculo, :Data ) as Marcação, dbo.ObterAcumuladoVeiculoNaData( :Veiculo, :Data ) as Acumulado"),
               {{"Veiculo", veiculo}, {"Data", QVariant(QMetaType::fromType<QDateTime>())}});
        placa->setText(veiculos.fieldByName(QStringLiteral("Placa")).asString());
        medidor->setText(u8("Odômetro: ") + leitura.field(1).asString() + u8(" km"));
        acumulado->setText(u8("Acumulado: ") + leitura.field(2).asString() + u8(" km"));

        // the mounted list, then the stock list, in the one data set, its rows read once the
        // statement and the columns are both in place
        pneusDaLista.disableControls();
        Aberto(pneusDaLista, u8(kListaDoVeiculo) + lista + u8(kDaFilialDoVeiculo) + u8("order by p.Código\n"),
               {{"Situacao", u8("Veículo")}, {"Veiculo", veiculo}, {"VeiculoDaFilial", veiculo}});
        // Columns with a width of 0 take it from the field, so this has to follow the opening of
        // the statement.
        Mostrar(pneus, pneusDaLista,
                {{u8("Código"), 20, {}}, {u8("Eixo"), 0, {}}, {u8("Posição"), 0, {}}, {u8("Marca"), 13, {}}, {u8("Construção"), 13, {}},
                 {u8("Dimensão"), 12, {}}, {u8("Estado"), 8, {}}, {u8("Modelo"), 12, {}}, {u8("Entrada"), 10, {}}, {u8("Medidor"), 0, {}},
                 {u8("Acumulado"), 0, {}}, {u8("Id Pneu"), 0, {}}, {u8("Id Histórico"), 0, {}}});
        tituloDaLista->setText(u8("Pneus montados no veículo:"));
        // Lets the view take in the mounted rows before the stock list replaces them, so that both
        // fillings are in the measured time.
        pneusDaLista.enableControls();
        pneusDaLista.disableControls();
        // The same data set and view as the mounted list: opening closes the first statement, and
        // the controls stay disabled until the new columns are in place.
        Aberto(pneusDaLista, u8(kListaDoEstoque) + u8("/*Linha 1*/") + lista + u8(kDaFilialDoVeiculo) + u8("order by p.Código\n"),
               {{"Situacao", u8("Estoque")}, {"VeiculoDaFilial", veiculo}});
        Mostrar(pneus, pneusDaLista,
                {{u8("Código"), 20, {}}, {u8("Estado"), 8, {}}, {u8("Marca"), 13, {}}, {u8("Modelo"), 12, {}}, {u8("Dimensão"), 12, {}},
                 {u8("Construção"), 13, {}}, {u8("Acumulado"), 0, {}}, {u8("Id Pneu"), 0, {}}});
        tituloDaLista->setText(u8("Pneus em estoque:"));
        pneusDaLista.enableControls();
        // The stock is counted in the view's model and not in the data set, which proves the rows
        // got as far as the view.
        if (ocupadas.size() != 22 || pneus->model()->rowCount() != PneusEmEstoque())
            estado.SkipWithError("the probe did not show the vehicle's and the stock's tyres");
    }
}

}
}

void RegistrarBenchmarksDoQuadroDePneus()
{
    RegistrarComPiso("Frota/QuadroDePneusDe22PosicoesE500EmEstoque", peloQuadro, pelaLeituraDireta);
    // Registered under the very name of the figure above, which is what ties the probe to it;
    // rename both together.
    RegistrarSondaDoPiso("Frota/QuadroDePneusDe22PosicoesE500EmEstoque", sonda::medir);
}
