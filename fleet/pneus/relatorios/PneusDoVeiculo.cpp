/*
 * Prints one vehicle: its data, a drawing of its axle layout with a box on each position, and its
 * tyres listed beneath. The options form checks the typed number, hands it to the vehicle query
 * and has the preview rebuild the boxes for that vehicle's layout. Calculated fields of the
 * vehicle's row supply the type in full, the plain drawing and one column per position, which the
 * boxes read by name when they print. The tyre list is the detail of the vehicle query. Position
 * codes tie the drawing, the columns and the boxes together, so they are compared in upper case
 * throughout.
 */
#include "fleet/pneus/relatorios/PneusDoVeiculo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "fleet/equipamento/ConfiguracaoDePneus.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"
#include "fleet/relatorios/SinalDeAlerta.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QBuffer>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTabWidget>

namespace pneus_do_veiculo {

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. The array's size is fixed at 8: a further entry needs a larger size in both places, and a
// size beyond the entries given would leave null pointers for TipoPorExtenso to read.
const std::array<TTipoDeVeiculo, 8> &TiposDeVeiculo()
{
    static const std::array<TTipoDeVeiculo, 8> t{{
        {"Out", "Outro"},
        {"Tru", "Truck"},
        {"Cav", "Cavalo"},
        {"Car", "Carreta"},
        {"Toc", "Toco"},
        {"3/4", "3/4"},
        {"Fur", "Furgão"},
        {"C.T", "Cavalo Trucado"},
    }};
    return t;
}

// Blanks and case are ignored, so " tru " gives "Truck". A code that is empty or not in the table
// gives "Outro", the same text as the code "Out".
QString TipoPorExtenso(const QString &codigo)
{
    for (const TTipoDeVeiculo &t : TiposDeVeiculo())
        if (codigo.trimmed().compare(QLatin1String(t.codigo), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(t.texto);
    return QStringLiteral("Outro");
}

// Lists the position codes: 8 axles by 4 sides give 32, from L1DE to L8EI, and 20 fixed ones
// follow, 52 in all. Each becomes a calculated column of the vehicle query, so a position that a
// drawing uses must be here, or its box would refer to a column that does not exist. The codes
// must also stay unique and in upper case.
const QStringList &CodigosDasPosicoes()
{
    static const QStringList c = [] {
        QStringList r;
        for (int eixo = 1; eixo <= 8; ++eixo)
            for (const char *lado : {"DE", "DI", "EE", "EI"})
                r << QStringLiteral("L%1%2").arg(eixo).arg(QLatin1String(lado));
        for (const char *p : {"STP1", "STP2", "TEE", "TDE", "DEE", "DDE", "DD", "DE", "TD", "TE", "TEI", "TDI", "DEI", "DDI", "TKEE", "TKEI", "TKDE",
                              "TKDI", "D2E", "D2D"})
            r << QLatin1String(p);
        return r;
    }();
    return c;
}

// Returns the layout's drawing as PNG bytes, with the tyre's code over each position found in the
// map. The keys must be in upper case, because the look-up converts the drawing's codes but not
// the map's. An empty map leaves the drawing bare, which is how the report calls it; a layout
// without a drawing gives an empty array.
QByteArray DesenhoComOsPneus(int configuracao, const QMap<QString, QString> &pneuPorPosicao)
{
    QPixmap desenho = DesenhoDaConfiguracaoPneu(configuracao);
    if (desenho.isNull())
        return {};
    {
        // The painter lives in a block of its own so that it has finished with the pixmap before
        // the image is saved below.
        QPainter p(&desenho);
        QFont fonte = p.font();
        fonte.setPixelSize(9);
        fonte.setBold(true);
        p.setFont(fonte);
        // The loop goes over the drawing's positions, not over the tyres: a position without a
        // tyre keeps what the drawing shows there, and a tyre on a position this drawing lacks is
        // not painted.
        for (const TPosicaoNoDesenho &posicao : PosicoesNoDesenho(configuracao)) {
            const auto pneu = pneuPorPosicao.constFind(posicao.codigo.toUpper());
            if (pneu == pneuPorPosicao.constEnd())
                continue;
            // the tyre's code over the position's own
            p.fillRect(posicao.retangulo, Qt::white);
            p.setPen(Qt::black);
            p.drawRect(posicao.retangulo);
            p.drawText(posicao.retangulo, Qt::AlignCenter, pneu.value());
        }
    }
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    desenho.save(&b, "PNG");
    return png;
}

namespace {

// Only a vehicle with at least one tyre, a place and a branch gives a row.
const char *const kVeiculo =
    "select v.[Veículo] as [Veículo], e.PREFIXO as Prefixo, v.Placa as Placa, v.Local as Local, l.DESCLOC as DescLoc, l.FILIAL as Filial,"
    " f.DESCFIL as DescFil, v.[Configuração] as [Configuração], dbo.ObterAcumuladoVeiculoNaData(v.[Veículo], null) as Acumulado,"
    " v.Tipo as Tipo, v.Marca as Marca, v.MODELO as Modelo"
    " from [Veículo] v inner join EQUIPSM e on e.[Veículo] = v.[Veículo] inner join LOCAL l on l.LOCAL = v.Local"
    " inner join FILIAL f on f.FILIAL = l.FILIAL"
    " where v.[Veículo] = :Veículo and exists (select 1 from PNEU p where p.[Veículo] = v.[Veículo])";

// The left joins keep a tyre that has no reference or no history row, with those columns null. The
// tyre's own model and brand win over the reference's, and tyres without a position are left out.
// The parameter bears the name of the vehicle query's column Veículo, its master.
const char *const kPneus =
    "select p.Eixo as Eixo, p.[Posição] as [Posição], p.[Código] as [Código], r.[Dimensão] as [Dimensão], coalesce(p.Modelo, r.Modelo) as Modelo,"
    " r.[Construção] as [Construção], coalesce(p.Marca, r.MARCA) as Marca, p.Acumulado as Acumulado, p.[Situação] as [Situação],"
    " p.Estado as Estado, h.Medidor as Medidor, h.[Data] as [Data]"
    " from PNEU p left join REF r on r.NUMREF = p.NUMREF left join PneuHis h on h.ID_PneuHis = dbo.ObterUltPneuHis(p.ID_Pneu)"
    " where p.[Veículo] = :Veículo and p.[Posição] is not null order by p.[Posição]";

QString Campo(const QString &d, const char *c) { return QStringLiteral("[%1.\"%2\"]").arg(d, QString::fromUtf8(c)); }

}

}

TRelatorioPneusDoVeiculoVisualizacao::TRelatorioPneusDoVeiculoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioPneusDoVeiculoVisualizacao"));
    intervencoes::PrepararConsulta(qryVeiculo, QString::fromUtf8(pneus_do_veiculo::kVeiculo));
    qryVeiculo.addField(QStringLiteral("TipoPorExtenso"), db::FieldType::String, 30).setKind(db::FieldKind::Calculated);
    qryVeiculo.addField(QStringLiteral("Desenho"), db::FieldType::Blob, 0).setKind(db::FieldKind::Calculated);
    // One text column per position lets a box print its tyre from the vehicle's own row, without a
    // data set for the boxes.
    for (const QString &codigo : pneus_do_veiculo::CodigosDasPosicoes())
        qryVeiculo.addField(codigo, db::FieldType::String, 6).setKind(db::FieldKind::Calculated);
    // Fills the calculated columns of the vehicle's row. The tyres are read by a single query into
    // a map, rather than by one query for each of the 52 positions. Without a data module the map
    // stays empty and so do the position columns.
    qryVeiculo.onCalcFields.set([](db::Dataset &q) {
        q.fieldByName(QStringLiteral("TipoPorExtenso")).setValue(pneus_do_veiculo::TipoPorExtenso(q.fieldByName(QStringLiteral("Tipo")).asString()));
        QMap<QString, QString> pneus;
        if (ModuloDados) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(QString::fromUtf8("select [Posição], [Código] from PNEU where [Veículo] = :Veículo and [Posição] is not null"));
            d.params().find(QString::fromUtf8("Veículo"))->setValue(q.fieldByName(QString::fromUtf8("Veículo")).value());
            d.open();
            // Codes are trimmed and put in upper case to match the column names. The map holds one
            // tyre per position, so a later row with the same code replaces the earlier one.
            for (; !d.eof(); d.next())
                pneus.insert(d.field(0).asString().trimmed().toUpper(), d.field(1).asString().trimmed());
        }
        // Every position column is written, not just those in use; one without a tyre gets an
        // empty text, for which its box prints the position's code instead.
        for (const QString &codigo : pneus_do_veiculo::CodigosDasPosicoes())
            q.fieldByName(codigo).setValue(pneus.value(codigo));
        // the drawing as it is: the boxes over it carry the codes
        q.fieldByName(QStringLiteral("Desenho")).setValue(pneus_do_veiculo::DesenhoComOsPneus(q.fieldByName(QString::fromUtf8("Configuração")).asInteger(), {}));
    });
    intervencoes::PrepararConsulta(qryPneu, QString::fromUtf8(pneus_do_veiculo::kPneus));
    // Makes the tyre list the detail of the vehicle's row. This is why PassarParametros gives the
    // number to qryVeiculo alone.
    qryPneu.setMasterSource(&dtsVeiculo);
    qryPneu.addField(QStringLiteral("Grupo do eixo"), db::FieldType::String, 30).setKind(db::FieldKind::Calculated);
    qryPneu.onCalcFields.set([](db::Dataset &q) {
        q.fieldByName(QStringLiteral("Grupo do eixo")).setValue(sinal_de_alerta::TextoDoEixo(q.fieldByName(QString::fromUtf8("Posição")).asString()));
    });
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    // The memos below and the boxes of MontarCaixasDasPosicoes all refer to the vehicle as
    // frpCampos, so this name must stand for qryVeiculo.
    Relatorio.addDataset(QStringLiteral("frpCampos"), qryVeiculo);
    Relatorio.addDataset(QStringLiteral("Pneus"), qryPneu);
    Consultas << &qryVeiculo << &qryPneu;

    const double largura = 540;
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait, QString::fromUtf8("Relação de Pneus do Veículo"), largura);
    // The band is 300 high: the text lines end at y 54, and the picture takes 60 to 260. The
    // tyres' band begins below it, at 360.
    report::Band &veiculo = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndVeiculo"), QRectF(0, 50, largura, 300));
    veiculo.setDataset(QStringLiteral("frpCampos"));
    const auto linha = [&veiculo](const char *nome, double x, double y, double w, const QString &texto) {
        veiculo.addMemo(QString::fromUtf8(nome), QRectF(x, y, w, 12), texto);
    };
    linha("DetPrefixo", 0, 0, 260, QStringLiteral("Prefixo: ") + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "Prefixo"));
    linha("DetPlaca", 270, 0, 260, QStringLiteral("Placa: ") + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "Placa"));
    linha("DetLocal", 0, 14, 260, QStringLiteral("Local: ") + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "Local") + QStringLiteral(" - ")
                                      + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "DescLoc"));
    linha("DetFilial", 270, 14, 260, QStringLiteral("Filial: ") + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "Filial") + QStringLiteral(" - ")
                                         + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "DescFil"));
    linha("DetTipo", 0, 28, 260, QStringLiteral("Tipo: ") + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "TipoPorExtenso"));
    linha("DetMarca", 270, 28, 260, QStringLiteral("Marca: ") + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "Marca") + QStringLiteral("  Modelo: ")
                                        + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "Modelo"));
    linha("DetAcumulado", 0, 42, 260, QStringLiteral("Acumulado: ") + pneus_do_veiculo::Campo(QStringLiteral("frpCampos"), "Acumulado"));
    report::Picture &desenho = veiculo.addPicture(QStringLiteral("picConfiguracao"), QRectF(45, 60, 450, 200));
    // The picture takes a bare expression, whereas the memos need square brackets to tell an
    // expression from the text around it.
    desenho.setExpression(QStringLiteral("frpCampos.\"Desenho\""));
    report::Band &pneus = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndPneus"), QRectF(0, 360, largura, 12));
    pneus.setDataset(QStringLiteral("Pneus"));
    double x = 0;
    // Each column starts 2 after the end of the one before: Eixo at 0, Posição at 62, Código at
    // 100, and so on to Data, which starts at 476 and ends at 532. That leaves 8 of the width of
    // 540, so a wider column has to take its room from another.
    for (const auto &[nome, campo, w] : std::initializer_list<std::tuple<const char *, const char *, double>>{
             {"DetEixo", "Grupo do eixo", 60}, {"DetPosicao", "Posição", 36}, {"DetCodigo", "Código", 44}, {"DetDimensao", "Dimensão", 56},
             {"DetModelo", "Modelo", 56}, {"DetConstrucao", "Construção", 50}, {"DetMarcaPneu", "Marca", 56}, {"DetAcumuladoPneu", "Acumulado", 50},
             {"DetEstado", "Estado", 50}, {"DetData", "Data", 56}}) {
        pneus.addMemo(QString::fromUtf8(nome), QRectF(x, 0, w, 12), pneus_do_veiculo::Campo(QStringLiteral("Pneus"), campo));
        x += w + 2;
    }
}

// Replaces the boxes over the drawing with those of the given layout. The preview can serve
// several vehicles in turn, so the boxes of the previous one must go first.
void TRelatorioPneusDoVeiculoVisualizacao::MontarCaixasDasPosicoes(int configuracao)
{
    // a stored model without the band keeps its own layout
    report::Band *banda = Relatorio.findBand(QStringLiteral("bndVeiculo"));
    if (!banda)
        return;
    // The old boxes are gathered before any is removed, since removing them while walking through
    // objects() would upset the loop. The prefix Pos_ marks them out, so no other object of the
    // band should have a name that begins with it.
    std::vector<report::ReportObject *> antigas;
    for (const auto &o : banda->objects())
        if (o->name().startsWith(QLatin1String("Pos_")))
            antigas.push_back(o.get());
    for (report::ReportObject *o : antigas)
        banda->remove(o);
    const report::ReportObject *desenho = banda->findObject(QStringLiteral("picConfiguracao"));
    // The boxes follow the picture wherever a model places it. Without a picture they start from
    // (45, 60), the place the constructor gives it.
    const QPointF origem = desenho ? desenho->bounds().topLeft() : QPointF(45, 60);
    for (const TPosicaoNoDesenho &posicao : PosicoesNoDesenho(configuracao)) {
        const QString codigo = posicao.codigo.toUpper();
        const QString coluna = QStringLiteral("frpCampos.\"%1\"").arg(codigo);
        // The rectangle is shifted by the picture's corner but not scaled: one at (10, 20) lands
        // at (55, 80) when the picture is at (45, 60). For L1DE the text becomes
        // [IIF(frpCampos."L1DE" <> '', frpCampos."L1DE", 'L1DE')], that is, the tyre's code or, on
        // an empty position, the position's own.
        report::Memo &caixa = banda->addMemo(QStringLiteral("Pos_") + codigo, posicao.retangulo.translated(origem),
                                             QStringLiteral("[IIF(%1 <> '', %1, '%2')]").arg(coluna, codigo));
        caixa.setAlignment(Qt::AlignCenter);
        caixa.setFillColor(Qt::white);
        caixa.setFrame({report::Frame::All, 1, Qt::black});
        QFont fonte = caixa.font();
        fonte.setPixelSize(7);
        fonte.setBold(true);
        caixa.setFont(fonte);
    }
}

TRelatorioPneusDoVeiculo::TRelatorioPneusDoVeiculo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioPneusDoVeiculo"));
    setWindowTitle(QString::fromUtf8("Relatório: Pneus do veículo"));
    auto *painel = new QWidget(pgnOpcoes);
    auto *caixa = new QGridLayout(painel);
    edtVeiculo = new QLineEdit(painel);
    edtVeiculo->setObjectName(QStringLiteral("edtVeiculo"));
    cbxEquipamento = new QComboBox(painel);
    cbxEquipamento->setObjectName(QStringLiteral("cbxEquipamento"));
    // The blank first entry means no vehicle. The handlers below count on it being at index 0.
    cbxEquipamento->addItem(QString());
    if (ModuloDados) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QString::fromUtf8("select e.PREFIXO, v.[Descrição], v.[Veículo] from EQUIPSM e inner join [Veículo] v on v.[Veículo] = e.[Veículo] order by e.PREFIXO"));
        d.open();
        // The vehicle's number is kept as text in the entry's data, because the edit's text is
        // compared with it as text. "12" finds its vehicle, but "012" does not, although both
        // convert to the same number.
        for (; !d.eof(); d.next())
            cbxEquipamento->addItem(d.field(0).asString().trimmed() + u' ' + d.field(1).asString().trimmed(), d.field(2).asString());
    }
    // the description look-up stays hidden; it follows the number like the prefix
    cbxVeiculo = new QComboBox(painel);
    cbxVeiculo->setObjectName(QStringLiteral("cbxVeiculo"));
    cbxVeiculo->addItem(QString());
    if (ModuloDados) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QString::fromUtf8("select [Descrição], [Veículo] from [Veículo] order by [Descrição]"));
        d.open();
        for (; !d.eof(); d.next())
            cbxVeiculo->addItem(d.field(0).asString().trimmed(), d.field(1).asString());
    }
    cbxVeiculo->hide();
    auto *l = new QLabel(QString::fromUtf8("Veículo"), painel);
    l->setBuddy(edtVeiculo);
    caixa->addWidget(l, 0, 0);
    caixa->addWidget(edtVeiculo, 0, 1);
    caixa->addWidget(cbxEquipamento, 0, 2);
    // the number and the prefix follow each other
    connect(edtVeiculo, &QLineEdit::textChanged, this, [this] {
        // Runs at each change of the text, whether typed or set by the program, so a restored
        // number also moves the lists. Typing 120 passes through 1 and 12, and a number with no
        // match shows the blank entry.
        for (QComboBox *c : {cbxEquipamento, cbxVeiculo}) {
            const int i = c->findData(edtVeiculo->text().trimmed());
            const QSignalBlocker calado(c);
            c->setCurrentIndex(i < 0 ? 0 : i);
        }
    });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so the
    // handler above does not set this one off.
    connect(cbxEquipamento, &QComboBox::activated, this, [this](int i) {
        // Keeps the edit from announcing the new text, which would send the choice back through
        // the handler above. Choosing the blank entry clears the number.
        const QSignalBlocker calado(edtVeiculo);
        edtVeiculo->setText(i <= 0 ? QString() : cbxEquipamento->itemData(i).toString());
    });
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(painel, 4, 0, 1, 2);
    // The setter goes through setText, so the connection made above has to exist before
    // RestaurarMemorias runs if the lists are to follow.
    Memoria.addText(QStringLiteral("edtVeiculo.Text"), [this] { return edtVeiculo->text(); }, [this](const QString &s) { edtVeiculo->setText(s); });
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        // The vehicle query ends in its where clause, with no sort after it, so the false
        // condition can simply be appended. It yields the columns and no rows, and the 0 given to
        // the parameter only lets the query open.
        Campos.setSql(QString::fromUtf8(pneus_do_veiculo::kVeiculo) + QStringLiteral(" and 1=0"));
        Campos.params().find(QString::fromUtf8("Veículo"))->setValue(0);
        Campos.open();
    }
    Inicializar();
    clbCampos->hide();
    lblOrdem->hide();
    for (QWidget *w : {static_cast<QWidget *>(memFiltro), static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro)})
        if (w)
            w->hide();
    if (QWidget *f = pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
        f->hide();
    // the title band shows none of the framework's lines
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxData, cbxHora, cbxPagina, cbxOpcoes})
        if (c)
            c->setChecked(true);
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioPneusDoVeiculo::CriarTelaDeVisualizacao() { return new TRelatorioPneusDoVeiculoVisualizacao(ui::mainWindow()); }

void TRelatorioPneusDoVeiculo::PassarParametros()
{
    bool ok = false;
    // The whole trimmed text must be a number that fits an int. An empty text, "12a" or a number
    // out of range clears ok, and the exception stops the run before the preview is touched.
    const int veiculo = edtVeiculo->text().trimmed().toInt(&ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(edtVeiculo->text()));
    auto *tela = qobject_cast<TRelatorioPneusDoVeiculoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // The query is closed before its parameter changes, so that the next opening reads the newly
    // chosen vehicle.
    tela->qryVeiculo.close();
    tela->qryVeiculo.params().find(QString::fromUtf8("Veículo"))->setValue(veiculo);
    // the boxes of the vehicle's own layout
    int configuracao = 0;
    // The layout is read by a query of its own, because the boxes belong to the model and must be
    // in place before it prints, while qryVeiculo is still closed at this point. An unknown
    // vehicle leaves the layout at 0.
    if (ModuloDados) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QString::fromUtf8("select [Configuração] from [Veículo] where [Veículo] = :Veículo"));
        d.params().find(QString::fromUtf8("Veículo"))->setValue(veiculo);
        d.open();
        configuracao = d.isEmpty() ? 0 : d.field(0).asInteger();
    }
    tela->MontarCaixasDasPosicoes(configuracao);
}

// The requester is moved into the form, so the caller's pointer is empty afterwards.
void AbrirRelatorioPneusDoVeiculo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioPneusDoVeiculo(ui::mainWindow(), std::move(solicitante)));
}
