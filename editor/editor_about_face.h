// The editor's About face (Panel1): the version and contact pictures that open the product's
// web pages, and the Homepage, Back and Close buttons.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class AboutFace;
}
class EditorHost;
class QToolButton;

// What the About face asks of the editor around it.
struct AboutFaceLinks
{
    // Opens a page of the product's web site ("index", "contact").
    std::function<void(const QString &page)> OpenWebPage;
    // The editor's Back and Close of the About face.
    std::function<void()> Back;
    std::function<void()> Close;
};

class AboutFace : public QWidget
{
    Q_OBJECT
public:
    explicit AboutFace(QWidget *parent = nullptr);
    ~AboutFace() override;

    void setLinks(AboutFaceLinks links) { m_links = std::move(links); }
    void applyLanguage();
    // The button that takes the icon set's "Home" picture (the editor loads it with its own).
    QToolButton *HomeButton() const;
    // The other pictures of the icon set in use; Back shows the picture of the editor's Back.
    void applyIconSet(EditorHost &host, const QIcon &back);

    void SpeedButton1Click();
    void Image1Click();
    void Image2Click();

private:
    std::unique_ptr<Ui::AboutFace> ui;
    AboutFaceLinks m_links;
};
