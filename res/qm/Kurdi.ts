<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ckb_IQ">
<context>
    <name></name>
    <message>
        <source>direction</source>
        <translation>rtl</translation>
    </message>
</context>
<context>
    <name>Browser</name>
    <message>
        <source>Close</source>
        <translation>داخستن</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>لەبەرگرتنەوەی بەستەر</translation>
    </message>
    <message>
        <source>No Browser.</source>
        <translation>هیچ بەرنامەیەک لەم کۆمپیوتەرە نەیتوانی بەستەرەکە بکاتەوە. لەبەری بگرەوە بۆ وێبگەڕەکەت:</translation>
    </message>
</context>
<context>
    <name>Win</name>
    <message>
        <source>DB %1 Error.</source>
        <translation>هەڵەی %1 لە بنکەدراوە.</translation>
    </message>
    <message>
        <source>Reset APP</source>
        <translation>ڕێکخستنەوەی بەرنامە</translation>
    </message>
    <message>
        <source>Understand</source>
        <translation>تێگەیشتم</translation>
    </message>
    <message>
        <source>Rate Computation.</source>
        <translation>زیادکردنی خێرایی لێدان بە هەمان ڕێژە باری پرۆسێسکردن زیاد دەکات و لە ئامێرە بە پرۆسێسەری لاوازدا دەکرێت ببێتە هۆی پچڕانی لێدان.</translation>
    </message>
    <message>
        <source>Exam Active.</source>
        <translation>تاقیکردنەوەکە هێشتا تەواو نەبووە.</translation>
    </message>
    <message>
        <source>Disk Full.</source>
        <translation>دیسکەکە پڕە. تۆماری سەیرکردن و شوێنی لێدان هەڵدەگیرێن تا لێدەرەکە کراوەیە و هەر کە شوێن هەبوو پاشەکەوت دەکرێن: هەندێک شوێن لە دیسکەکە بەتاڵ بکەرەوە.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشە</translation>
    </message>
    <message>
        <source>Note Not Stored: %1</source>
        <translation>تێبینییەکە پاشەکەوت نەکرا: %1</translation>
    </message>
    <message>
        <source>Loop Too Short: its end must lie at least one frame after its start.</source>
        <translation>خولانەوە زۆر کورتە: دەبێت کۆتاییەکەی لانیکەم یەک چوارچێوە دوای دەستپێکەکەی بێت.</translation>
    </message>
    <message>
        <source>Link Item Missing.</source>
        <translation>ئەم خولە ئیتر ئەو بڕگەیەی نییە کە بەستەرەکە ئاماژەی پێدەکات. خولەکە کراوەیە: بڕگەکە لە لیستەکەی هەڵبژێرە.</translation>
    </message>
</context>
<context>
    <name>WDialog</name>
    <message>
        <source>Close</source>
        <translation>داخستن</translation>
    </message>
</context>
<context>
    <name>WHead</name>
    <message>
        <source>Always on Top</source>
        <translation>هەمیشە لە سەرەوە</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>بچووککردنەوە</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>گەورەکردن</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>قەبارەی ئاسایی</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>پڕبەشاشە</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>دەرچوون</translation>
    </message>
</context>
<context>
    <name>WMain</name>
    <message>
        <source>Toggle Sidebar</source>
        <translation>پیشاندان/شاردنەوەی شریتی لاتەنیشت</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>لێدەر</translation>
    </message>
</context>
<context>
    <name>WFoot</name>
    <message>
        <source>Play/Pause</source>
        <translation>لێدان/وەستان</translation>
    </message>
    <message>
        <source>Open Sidebar</source>
        <translation>کردنەوەی شریتی لاتەنیشت</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>شوێنی لێدان</translation>
    </message>
    <message>
        <source>The parts already watched are marked under the bar.</source>
        <translation>ئەو بەشانەی بینیوتن لە ژێر شریتەکە دیاری دەکرێن.</translation>
    </message>
    <message>
        <source>Add Note</source>
        <translation>زیادکردنی تێبینی</translation>
    </message>
    <message>
        <source>Speed Up Silence</source>
        <translation>خێراکردنی بێدەنگی</translation>
    </message>
    <message>
        <source>%1 saved</source>
        <translation>%1 پاشەکەوت کرا</translation>
    </message>
    <message>
        <source>Captions</source>
        <translation>ژێرنووس</translation>
    </message>
    <message>
        <source>The menu key or a right click chooses the language and the size.</source>
        <translation>کلیلی لیست یان کرتەی ڕاست زمان و قەبارە هەڵدەبژێرێت.</translation>
    </message>
</context>
<context>
    <name>WGain</name>
    <message>
        <source>Mute/Unmute</source>
        <translation>بێدەنگ/دەنگدار</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>بەرزی دەنگ</translation>
    </message>
</context>
<context>
    <name>MLoad</name>
    <message>
        <source>Network Help</source>
        <translation>یارمەتی تۆڕ</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>بارکردن</translation>
    </message>
</context>
<context>
    <name>Fetcher</name>
    <message>
        <source>Error %1 while downloading from %2</source>
        <translation>هەڵەی %1 لە کاتی داگرتن لە %2</translation>
    </message>
</context>
<context>
    <name>WMedia</name>
    <message>
        <source>Add to Download List</source>
        <translation>زیادکردن بۆ لیستی داگرتن</translation>
    </message>
    <message>
        <source>Delete File</source>
        <translation>سڕینەوەی فایل</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>پاشگەزبوونەوە</translation>
    </message>
    <message>
        <source>Delete %1 File?</source>
        <translation>دڵنیایت کە دەتەوێت فایلەکانی %1 بسڕیتەوە؟</translation>
    </message>
    <message>
        <source>Download Segment</source>
        <translation>داگرتنی بەش</translation>
    </message>
    <message>
        <source>Download Course</source>
        <translation>داگرتنی خول</translation>
    </message>
</context>
<context>
    <name>WPane</name>
    <message>
        <source>Back to Courses</source>
        <translation>گەڕانەوە بۆ خولەکان</translation>
    </message>
</context>
<context>
    <name>WSPane</name>
    <message>
        <source>Search</source>
        <translation>گەڕان</translation>
    </message>
    <message>
        <source>Close Search</source>
        <translation>داخستنی گەڕان</translation>
    </message>
</context>
<context>
    <name>SCourses</name>
    <message>
        <source>Courses List</source>
        <translation>لیستی خولەکان</translation>
    </message>
    <message>
        <source>Scheduled Downloads</source>
        <translation>داگرتنە خشتەکراوەکان</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>ڕێکخستنەکان</translation>
    </message>
    <message>
        <source>Add Course</source>
        <translation>زیادکردنی خول</translation>
    </message>
</context>
<context>
    <name>WCourse</name>
    <message>
        <source>Support Page</source>
        <translation>پەڕەی پشتگیری پاکێج</translation>
    </message>
    <message>
        <source>Download Page</source>
        <translation>پەڕەی داگرتن</translation>
    </message>
    <message>
        <source>Show Storage Location</source>
        <translation>پیشاندانی شوێنی پاشەکەوت</translation>
    </message>
    <message>
        <source>Change Storage Location</source>
        <translation>گۆڕینی شوێنی پاشەکەوت</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>سڕینەوەی فایلەکان</translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation>سڕینەوەی خول</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>لەبەرگرتنەوە</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>شوێنی نوێ هەڵبژێرە</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>پاشگەزبوونەوە</translation>
    </message>
    <message>
        <source>Delete %1 Files?</source>
        <translation>دڵنیایت کە دەتەوێت فایلەکانی %1 بسڕیتەوە؟</translation>
    </message>
    <message>
        <source>Delete %1 Course?</source>
        <translation>سڕینەوەی خولەکە فایلەکانی ناسڕێتەوە. دڵنیایت کە دەتەوێت %1 بسڕیتەوە؟</translation>
    </message>
    <message>
        <source>Export Notes</source>
        <translation>هەناردەکردنی تێبینییەکان</translation>
    </message>
    <message>
        <source>Copy Notes</source>
        <translation>لەبەرگرتنەوەی تێبینییەکان</translation>
    </message>
    <message>
        <source>Markdown (*.md)</source>
        <translation>مارکداون (*.md)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشە</translation>
    </message>
    <message>
        <source>Notes Not Written: %1</source>
        <translation>تێبینییەکان نەنووسران: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n review card(s) due today</source>
        <translation><numerusform>ئەمڕۆ %n کارتی پێداچوونەوە</numerusform></translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>کردنەوەی بوخچە</translation>
    </message>
    <message>
        <source>Notes Written: %1</source>
        <translation>تێبینییەکان لە %1 پاشەکەوت کران</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>هەڵگرتن</translation>
    </message>
</context>
<context>
    <name>SDownloads</name>
    <message>
        <source>Download List</source>
        <translation>لیستی داگرتن</translation>
    </message>
    <message>
        <source>Reset Errors</source>
        <translation>سڕینەوەی هەڵەکان</translation>
    </message>
    <message>
        <source>Pause/Download</source>
        <translation>وەستان/داگرتن</translation>
    </message>
    <message>
        <source>Downloads Help</source>
        <translation>یارمەتی داگرتن</translation>
    </message>
    <message>
        <source>Downloads Empty.</source>
        <translation>&lt;div style="margin-bottom:2px"&gt;&lt;b&gt;هیچ فایلێک زیاد نەکراوە بۆ لیستی داگرتن.&lt;/b&gt;&lt;/div&gt;
&lt;div&gt;بۆ زیادکردنی فایلێک بۆ لیستی داگرتن، کرتەی ڕاستی لەسەر بکە و «زیادکردن بۆ لیستی داگرتن» هەڵبژێرە.&lt;/div&gt;</translation>
    </message>
    <message>
        <source>Downloads Off.</source>
        <translation>&lt;div style="margin-bottom:2px"&gt;&lt;b&gt;داگرتنی خشتەکراو ناچالاکە.&lt;/b&gt;&lt;/div&gt;
&lt;div&gt;بۆ چالاککردنی داگرتنی خشتەکراو، کاتی دەستپێک و کۆتایی داگرتن لە ڕێکخستنەکانی بەرنامەکەدا دیاری بکە.&lt;/div&gt;</translation>
    </message>
    <message>
        <source>%n file(s) downloaded.</source>
        <translation>%n فایل وەرگیرا.</translation>
    </message>
    <message>
        <source>Night downloads finished</source>
        <translation>داگرتنەکانی شەو تەواو بوون</translation>
    </message>
    <message>
        <source>Night downloads stopped on an error</source>
        <translation>داگرتنەکانی شەو بە هەڵەیەک وەستان</translation>
    </message>
    <message>
        <source>%n file(s) failed: see the download list.</source>
        <translation>%n فایل دانەگیرا: سەیری لیستی داگرتن بکە.</translation>
    </message>
    <message>
        <source>Downloading course files in the night window</source>
        <translation>داگرتنی فایلەکانی خول لە ماوەی شەودا</translation>
    </message>
</context>
<context>
    <name>WDownload</name>
    <message>
        <source>Delete</source>
        <translation>سڕینەوەی داگرتن</translation>
    </message>
    <message>
        <source>File Space.</source>
        <translation>شوێنی پێویست لەسەر دیسک نەبوو بۆ پاشەکەوتکردنی فایلەکە.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>لە کاتی کردنەوەی فایلەکەدا هەڵەی %1 ڕوویدا.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>لە کاتی نووسینی فایلەکەدا هەڵەی %1 ڕوویدا.</translation>
    </message>
    <message>
        <source>DL Expired.</source>
        <translation>داگرتن بۆ ئەم هەژمارە سنووردارکراوە. بۆ زانیاری زیاتر پەیوەندی بە پشتگیرییەوە بکە.</translation>
    </message>
    <message>
        <source>DL Limited.</source>
        <translation>بەهۆی دەرنەچوون لە تاقیکردنەوەی پێشمەرج، نەدانی قیستەکان یان هۆکاری تر، دەستگەیشتن بەم بەشە ناکرێت. بۆ زانیاری زیاتر پەیوەندی بە پشتگیرییەوە بکە.</translation>
    </message>
    <message>
        <source>DL Host Not Found.</source>
        <translation>خانەخوێی داگرتن نەدۆزرایەوە. بەم زووانە هەوڵ دەدرێتەوە.</translation>
    </message>
    <message>
        <source>DL Connection Refused.</source>
        <translation>خانەخوێی داگرتن پەیوەندییەکەی ڕەتکردەوە. بەم زووانە هەوڵ دەدرێتەوە.</translation>
    </message>
    <message>
        <source>DL TLS Refused.</source>
        <translation>پەیوەندیی پارێزراو بە خانەخوێی داگرتن ڕەتکرایەوە. بەم زووانە هەوڵ دەدرێتەوە.</translation>
    </message>
    <message>
        <source>DL No Answer.</source>
        <translation>خانەخوێی داگرتن وەڵامی نەدایەوە. بەم زووانە هەوڵ دەدرێتەوە.</translation>
    </message>
    <message>
        <source>DL Network %1.</source>
        <translation>لە کاتی داگرتندا هەڵەی تۆڕی %1 ڕوویدا. بەم زووانە هەوڵ دەدرێتەوە.</translation>
    </message>
    <message>
        <source>DL Wrong Answer.</source>
        <translation>خانەخوێی داگرتن وەڵامێکی هەڵەی نارد کە فڕێدرا. بەم زووانە هەوڵ دەدرێتەوە.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 لە %2</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/چرکە</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 ماوە</translation>
    </message>
</context>
<context>
    <name>MExam</name>
    <message>
        <source>Exam Passed</source>
        <translation>تێپەڕێندرا</translation>
    </message>
    <message>
        <source>Exam Prerequisite</source>
        <translation>پێشمەرجی بابەتەکانی دواتر</translation>
    </message>
    <message>
        <source>Exam Mark %1</source>
        <translation>کەمترین ڕێژەی ڕاست: %1</translation>
    </message>
    <message>
        <source>Exam Retake %1</source>
        <translation>دووبارەکردنەوە دوای: %1</translation>
    </message>
    <message>
        <source>Exam Server Failed.</source>
        <translation>‹ پەیوەندی بە ڕاژەکارەوە نەکرا.</translation>
    </message>
    <message>
        <source>Exam Time Up.</source>
        <translation>‹ کاتی تاقیکردنەوە تەواو بوو.</translation>
    </message>
    <message>
        <source>Exam Mark Reached.</source>
        <translation>گەیشتیتە نمرەی دەرچوون.</translation>
    </message>
    <message>
        <source>Exam Mark Missed.</source>
        <translation>نەگەیشتیتە نمرەی دەرچوون.</translation>
    </message>
    <message>
        <source>Exam Wait %1</source>
        <translation>‹ دووبارە بەشداری لە تاقیکردنەوە دوای: %1</translation>
    </message>
    <message>
        <source>End Exam</source>
        <translation>کۆتایی تاقیکردنەوە</translation>
    </message>
    <message>
        <source>Start Exam</source>
        <translation>دەستپێکردنی تاقیکردنەوە</translation>
    </message>
    <message>
        <source>Exam Duration %n</source>
        <translation>ماوەی تاقیکردنەوە: %n خولەک</translation>
    </message>
    <message>
        <source>Exam Result %1 of %n</source>
        <translation>وەڵامی ڕاستت بۆ %1 لە %n پرسیار دایەوە. </translation>
    </message>
    <message>
        <source>%n minute(s)</source>
        <translation>%n خولەک</translation>
    </message>
    <message>
        <source>%n hour(s)</source>
        <translation>%n کاتژمێر</translation>
    </message>
    <message>
        <source>%n day(s)</source>
        <translation>%n ڕۆژ</translation>
    </message>
</context>
<context>
    <name>MError</name>
    <message>
        <source>Redownload</source>
        <translation>دووبارە داگرتنەوە</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>هەوڵدانەوە</translation>
    </message>
    <message>
        <source>Go to Exam</source>
        <translation>چوون بۆ تاقیکردنەوە</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>پشتگیری پاکێج</translation>
    </message>
    <message>
        <source>Err Help</source>
        <translation>یارمەتی هەڵە</translation>
    </message>
    <message>
        <source>Net Help</source>
        <translation>یارمەتی هەڵەی تۆڕ</translation>
    </message>
    <message>
        <source>App DL</source>
        <translation>داگرتنی وەشانی نوێ</translation>
    </message>
    <message>
        <source>App UpNew.</source>
        <translation>وەشانێکی نوێی بەرنامەکە بەردەستە.</translation>
    </message>
    <message>
        <source>App UpReq.</source>
        <translation>ئەم وەشانەی بەرنامەکە چیتر پشتگیری ناکرێت، تکایە وەشانی نوێ دابگرە و دایبمەزرێنە.</translation>
    </message>
    <message>
        <source>App Net %1.</source>
        <translation>لە کاتی پەیوەندیکردن بە ڕاژەکارەوە هەڵەی تۆڕی %1 ڕوویدا.</translation>
    </message>
    <message>
        <source>App Aduio %1.</source>
        <translation>هەڵەی %1 لە لێدانی دەنگدا.</translation>
    </message>
    <message>
        <source>File Open %1.</source>
        <translation>لە کاتی کردنەوەی فایلەکەدا هەڵەی %1 ڕوویدا.</translation>
    </message>
    <message>
        <source>File Read %1.</source>
        <translation>لە کاتی خوێندنەوەی فایلەکەدا هەڵەی %1 ڕوویدا.</translation>
    </message>
    <message>
        <source>File Write %1.</source>
        <translation>لە کاتی نووسینی فایلەکەدا هەڵەی %1 ڕوویدا.</translation>
    </message>
    <message>
        <source>File Space %1 &lt; %2.</source>
        <translation>لانیکەم %2 مێگابایت شوێن لەسەر دیسکی %1 بەتاڵ بکەرەوە.</translation>
    </message>
    <message>
        <source>File Parse.</source>
        <translation>لە کاتی پرۆسێسکردنی فایلەکەدا هەڵەیەک ڕوویدا، ئەگەر دووبارە بووەوە فایلەکە بسڕەوە و دووبارە دایبگرەوە.</translation>
    </message>
    <message>
        <source>Net Update %1.</source>
        <translation>هەڵەی تۆڕی %1 لە کاتی نوێکردنەوەدا. دەتوانیت بەبێ ئینتەرنێت بەکاری بهێنیت، بەڵام لەوانەیە زانیارییەکان کۆن بن.</translation>
    </message>
    <message>
        <source>DL Unknown.</source>
        <translation>ئەم فایلە بارنەکراوە یان بڵاوکەرەوە لە ڕاژەکار سڕیویەتییەوە.</translation>
    </message>
    <message>
        <source>DL UpReq.</source>
        <translation>لێدانی ئەم فایلە پێویستی بە وەشانێکی نوێتری بەرنامەکە هەیە.</translation>
    </message>
    <message>
        <source>DL Incomplete.</source>
        <translation>ئەم فایلە هێشتا بە تەواوی بارنەکراوە.</translation>
    </message>
    <message>
        <source>DL Expired.</source>
        <translation>داگرتن بۆ ئەم هەژمارە سنووردارکراوە. بۆ زانیاری زیاتر پەیوەندی بە پشتگیرییەوە بکە.</translation>
    </message>
    <message>
        <source>DL Limited.</source>
        <translation>بەهۆی دەرنەچوون لە تاقیکردنەوەی پێشمەرج، نەدانی قیستەکان یان هۆکاری تر، دەستگەیشتن بەم بەشە ناکرێت. بۆ زانیاری زیاتر پەیوەندی بە پشتگیرییەوە بکە.</translation>
    </message>
    <message>
        <source>Unknown Error %1-%2.</source>
        <translation>هەڵەیەکی نەناسراوی %1-%2 ڕوویدا.</translation>
    </message>
    <message>
        <source>App Play %1.</source>
        <translation>لە کاتی لێدانی فایلەکەدا هەڵەی %1 ڕوویدا.</translation>
    </message>
    <message>
        <source>App Exam %1.</source>
        <translation>سەرەتا لە تاقیکردنەوەی «%1» دەربچە: ئەم بەشەی خولەکە بەوە دەکرێتەوە.</translation>
    </message>
</context>
<context>
    <name>SSettings</name>
    <message>
        <source>Fetch Next Lessons Each Night</source>
        <translation>داگرتنی وانەکانی داهاتوو هەموو شەوێک</translation>
    </message>
    <message>
        <source>Storage Budget</source>
        <translation>سنووری شوێن</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> گیگابایت</translation>
    </message>
    <message>
        <source>Lessons Ahead</source>
        <translation>وانە پێشوەختەکان</translation>
    </message>
    <message>
        <source>Free Room from Finished Lessons</source>
        <translation>بەتاڵکردنی شوێن لە وانە تەواوبووەکان</translation>
    </message>
    <message>
        <source>Ahead Note.</source>
        <translation>کاتێک ماوەی شەو دەست پێ دەکات، وانەکانی داهاتووی هەر خولێک کە لە دوو هەفتەی ڕابردوودا لێت داوە دەخرێنە لیستی داگرتنەوە، هەرگیز دوای تاقیکردنەوەیەک کە تێی نەپەڕیویت، و هەموو فایلەکانی خولەکان پێکەوە لەم سنوورە تێناپەڕن. بەتاڵکردنی شوێن ئەو وانانە دەسڕێتەوە کە زیاتر لە هەفتەیەک لەمەوبەر تەواوت کردوون، هەرگیز وانەی خاوەن تێبینی.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>ڕێکخستنەکان</translation>
    </message>
    <message>
        <source>Settings Help</source>
        <translation>یارمەتی ڕێکخستنەکان</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>ڕێکخستنە گشتییەکان</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>زمان</translation>
    </message>
    <message>
        <source>Continue Playback</source>
        <translation>بەردەوامبوونی لێدان لە کاتی دەستپێکی ڤیدیۆ</translation>
    </message>
    <message>
        <source>Pause on Focus Lost</source>
        <translation>وەستان و بەردەوامبوون بە گۆڕانی سەرنجی پەنجەرە</translation>
    </message>
    <message>
        <source>Night Download</source>
        <translation>داگرتنی شەوانە</translation>
    </message>
    <message>
        <source>From</source>
        <translation>لە</translation>
    </message>
    <message>
        <source>Till</source>
        <translation>تا</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>کوژاوە</translation>
    </message>
    <message>
        <source>Dl Warn.</source>
        <translation>بەرنامەکە دەبێت لەم ماوەیەدا کراوە بێت.</translation>
    </message>
    <message>
        <source>Network Settings</source>
        <translation>ڕێکخستنەکانی تۆڕ</translation>
    </message>
    <message>
        <source>Download Low Complexity File</source>
        <translation>داگرتنی فایلی کەم ئاڵۆز</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>ڕێکخستنەکانی ڤیدیۆ</translation>
    </message>
    <message>
        <source>Render Video Using GPU</source>
        <translation>پیشاندانی ڤیدیۆ بە پرۆسێسەری گرافیک</translation>
    </message>
    <message>
        <source>Quality</source>
        <translation>کوالیتی</translation>
    </message>
    <message>
        <source>High</source>
        <translation>بەرز</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>مامناوەند</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>نزم</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>ڕێکخستنەکانی دەنگ</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>دەرچوون</translation>
    </message>
    <message>
        <source>Sample Type</source>
        <translation>جۆری نموونە</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>ڕێژەی نموونەوەرگرتن</translation>
    </message>
    <message>
        <source>Mono Audio</source>
        <translation>دەنگی مۆنۆ</translation>
    </message>
    <message>
        <source>Amplify Audio</source>
        <translation>بەهێزکردنی دەنگ</translation>
    </message>
    <message>
        <source>Reset Database</source>
        <translation>ڕێکخستنەوەی بنکەدراوەی بەرنامە</translation>
    </message>
    <message>
        <source>Reset Database?</source>
        <translation>ڕێکخستنەوەی بەرنامە هەموو خولە تۆمارکراوەکان دەسڕێتەوە، بەڵام فایلەکان ناسڕێتەوە. دڵنیایت لە ڕێکخستنەوەی بەرنامەکە؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>پاشگەزبوونەوە</translation>
    </message>
    <message>
        <source>Language Change Restart.</source>
        <translation>زمانی بەرنامەکە دوای دەستپێکردنەوە دەگۆڕێت.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>دواتر</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>دەستپێکردنەوە</translation>
    </message>
    <message>
        <source>Buffer %1MB</source>
        <translation>بافەر %1 مێگ</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>خۆکار</translation>
    </message>
    <message>
        <source>Default Output Device</source>
        <translation>ئامێری دەرچوونی بنەڕەت</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>ڕێکخستنەوە</translation>
    </message>
    <message>
        <source>Speed Up Silence</source>
        <translation>خێراکردنی بێدەنگی</translation>
    </message>
    <message>
        <source>Daily Review Reminder</source>
        <translation>بیرخستنەوەی ڕۆژانەی پێداچوونەوە</translation>
    </message>
    <message>
        <source>Automatic (2 GB or 5 %)</source>
        <translation>خۆکار (2 گێگابایت یان 5 %)</translation>
    </message>
    <message>
        <source>Keep Free</source>
        <translation>شوێنی بەتاڵ بهێڵەوە</translation>
    </message>
    <message>
        <source>Play the Next Item Automatically</source>
        <translation>لێدانی خۆکاری بڕگەی دواتر</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>DbErr.</source>
        <translation>بنکەدراوەی بەرنامەکە نەکرایەوە.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشە</translation>
    </message>
    <message>
        <source>Old DB Kept.</source>
        <translation>خولەکانی وەشانی پێشوو کۆپی نەکران. لە کردنەوەی داهاتووی بەرنامەکەدا کۆپی دەکرێن.</translation>
    </message>
    <message>
        <source>Close APP</source>
        <translation>داخستنی بەرنامە</translation>
    </message>
</context>
<context>
    <name>WAddCourse</name>
    <message>
        <source>Add Course</source>
        <translation>زیادکردنی خول</translation>
    </message>
    <message>
        <source>Course Key</source>
        <translation>کلیلی خول (یان ئەو بەستەرەی پێت دراوە)</translation>
    </message>
    <message>
        <source>Storage Location</source>
        <translation>شوێنی هەڵگرتن</translation>
    </message>
    <message>
        <source>Choose Folder</source>
        <translation>هەڵبژاردنی بوخچە</translation>
    </message>
    <message>
        <source>Choose New Location</source>
        <translation>هەڵبژاردنی شوێنی نوێ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
    <message>
        <source>Open Course</source>
        <translation>کردنەوەی خولەکە</translation>
    </message>
    <message>
        <source>Course Known.</source>
        <translation>ئەم خولە پێشتر لە کتێبخانەکەتدا هەیە.</translation>
    </message>
    <message>
        <source>Course Lookup.</source>
        <translation>پرسیار لە خزمەتگوزاریی خول دەربارەی ئەم کلیلە دەکرێت…</translation>
    </message>
    <message>
        <source>Course Unknown.</source>
        <translation>هیچ خولێک ئەم کلیلەی نییە. کلیلەکە بپشکنە و دووبارە هەوڵ بدەرەوە.</translation>
    </message>
</context>
<context>
    <name>CourseKey</name>
    <message>
        <source>Course Key Invalid.</source>
        <translation>ئەمە کلیلی خول نییە. کلیلی خول دوو کۆمەڵەی 24 پیت و ژمارەیە کە بە هێڵێک پێکەوە بەستراون.</translation>
    </message>
    <message>
        <source>Folder %1 Failed.</source>
        <translation>بوخچەی %1 دروست نەکرا.</translation>
    </message>
    <message>
        <source>DB %1 Error.</source>
        <translation>هەڵەی بنکەی زانیاری %1.</translation>
    </message>
</context>
<context>
    <name>KeyTable</name>
    <message>
        <source>, </source>
        <comment>between the names of keys that do the same</comment>
        <translation>، </translation>
    </message>
    <message>
        <source>Play or pause</source>
        <translation>لێدان یان ڕاگرتن</translation>
    </message>
    <message>
        <source>10 seconds back</source>
        <translation>10 چرکە بۆ دواوە</translation>
    </message>
    <message>
        <source>10 seconds forward</source>
        <translation>10 چرکە بۆ پێشەوە</translation>
    </message>
    <message>
        <source>Start of the item</source>
        <translation>سەرەتای بابەت</translation>
    </message>
    <message>
        <source>End of the item</source>
        <translation>کۆتایی بابەت</translation>
    </message>
    <message>
        <source>Next item of the course</source>
        <translation>بابەتی دواتری خول</translation>
    </message>
    <message>
        <source>Previous item of the course</source>
        <translation>بابەتی پێشووی خول</translation>
    </message>
    <message>
        <source>Volume up</source>
        <translation>بەرزکردنەوەی دەنگ</translation>
    </message>
    <message>
        <source>Volume down</source>
        <translation>نزمکردنەوەی دەنگ</translation>
    </message>
    <message>
        <source>Mute or unmute</source>
        <translation>بێدەنگکردن یان گەڕاندنەوەی دەنگ</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>خاوتر</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>خێراتر</translation>
    </message>
    <message>
        <source>Full screen on or off</source>
        <translation>پڕ بە شاشە یان دەرچوون لێی</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>دەرچوون لە پڕ بە شاشە</translation>
    </message>
    <message>
        <source>These keys</source>
        <translation>ئەم لیستەی کلیلەکان</translation>
    </message>
    <message>
        <source>Note at this moment</source>
        <translation>تێبینی لەم ساتەدا</translation>
    </message>
    <message>
        <source>Loop: sets its start, then its end, then ends it</source>
        <translation>خولانەوە: سەرەتا دەستپێکەکەی، پاشان کۆتاییەکەی، پاشان لابردنی</translation>
    </message>
    <message>
        <source>Next frame (while paused)</source>
        <translation>چوارچێوەی دواتر (لە کاتی وەستاندندا)</translation>
    </message>
    <message>
        <source>Previous frame (while paused)</source>
        <translation>چوارچێوەی پێشوو (لە کاتی وەستاندندا)</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>بۆشایی</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>چەپ</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>ڕاست</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>سەرەوە</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>خوارەوە</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>سەرەتا (Home)</translation>
    </message>
    <message>
        <source>End</source>
        <translation>کۆتایی (End)</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>دەرچوون (Esc)</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>ئینتەر</translation>
    </message>
    <message>
        <source>Keypad Enter</source>
        <translation>ئینتەری ژمارەکان</translation>
    </message>
    <message>
        <source>Media Play</source>
        <translation>دوگمەی لێدان</translation>
    </message>
    <message>
        <source>Media Play/Pause</source>
        <translation>دوگمەی لێدان/ڕاگرتن</translation>
    </message>
    <message>
        <source>Captions on or off</source>
        <translation>هەڵکردن یان کوژاندنەوەی ژێرنووس</translation>
    </message>
    <message>
        <source>Previous caption</source>
        <translation>ژێرنووسی پێشوو</translation>
    </message>
    <message>
        <source>Next caption</source>
        <translation>ژێرنووسی دواتر</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translation>Alt+چەپ</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translation>Alt+ڕاست</translation>
    </message>
</context>
<context>
    <name>MHelp</name>
    <message>
        <source>Keys</source>
        <translation>کلیلەکان</translation>
    </message>
    <message>
        <source>On the player area, or where the focus takes no such key</source>
        <translation>لەسەر ناوچەی لێدان، یان لەو شوێنەی کە کۆنترۆڵی چالاک ئەو کلیلە وەرناگرێت</translation>
    </message>
    <message>
        <source>Anywhere but in a text field</source>
        <translation>لە هەموو شوێنێک جگە لە خانەی دەق</translation>
    </message>
    <message>
        <source>On the focused control</source>
        <translation>لەسەر کۆنترۆڵی چالاک</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Shift+Tab</translation>
    </message>
    <message>
        <source>Next or previous control</source>
        <translation>کۆنترۆڵی دواتر یان پێشوو</translation>
    </message>
    <message>
        <source>Move in a list or on a slider</source>
        <translation>جووڵە لە لیستێک یان لەسەر خلیسکێنەر</translation>
    </message>
    <message>
        <source>Use it, as a click does</source>
        <translation>بەکارهێنان، وەک کرتەیەک</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>لیستە</translation>
    </message>
    <message>
        <source>Shift+F10</source>
        <translation>Shift+F10</translation>
    </message>
    <message>
        <source>Its menu</source>
        <translation>لیستەکەی</translation>
    </message>
</context>
<context>
    <name>WRate</name>
    <message>
        <source>Playback speed</source>
        <translation>خێرایی لێدان</translation>
    </message>
</context>
<context>
    <name>WContent</name>
    <message>
        <source>Opens once the exam before it is passed</source>
        <translation>دوای دەرچوون لە تاقیکردنەوەی پێشووی دەکرێتەوە</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>تەواوبوو</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1% watched</source>
        <translation>%1% بینراوە</translation>
    </message>
</context>
<context>
    <name>SCourse</name>
    <message>
        <source>Continue</source>
        <translation>بەردەوامبوون</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>تێبینییەکان</translation>
    </message>
    <message>
        <source>Transcript</source>
        <translation>دەقی گوتار</translation>
    </message>
</context>
<context>
    <name>CourseProgress</name>
    <message>
        <source>%1% watched</source>
        <translation>%1% بینراوە</translation>
    </message>
    <message>
        <source>exams passed: %1 of %2</source>
        <translation>تاقیکردنەوەی دەرچوو: %1 لە %2</translation>
    </message>
</context>
<context>
    <name>WLogo</name>
    <message>
        <source>Version %1</source>
        <translation>وەشانی %1</translation>
    </message>
</context>
<context>
    <name>MNote</name>
    <message>
        <source>Note Text</source>
        <translation>دەقی تێبینی</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>پێداچوونەوە</translation>
    </message>
    <message>
        <source>Review This Note as a Card</source>
        <translation>ئەم تێبینییە وەک کارت پێدابچۆرەوە</translation>
    </message>
</context>
<context>
    <name>SNotes</name>
    <message>
        <source>Notes</source>
        <translation>تێبینییەکان</translation>
    </message>
    <message>
        <source>Removed From Course.</source>
        <translation>لە خولەکە لابراوە</translation>
    </message>
    <message>
        <source>No Notes Yet.</source>
        <translation>هێشتا هیچ تێبینییەک نییە. لە کاتی لێدان کلیلی B تێبینییەک زیاد دەکات.</translation>
    </message>
</context>
<context>
    <name>WNote</name>
    <message>
        <source>Edit Note</source>
        <translation>دەستکاریکردنی تێبینی</translation>
    </message>
    <message>
        <source>Delete Note</source>
        <translation>سڕینەوەی تێبینی</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Language Own Name</source>
        <translation>کوردی</translation>
    </message>
</context>
<context>
    <name>CardPlace</name>
    <message>
        <source>The course no longer has this item.</source>
        <translation>ئەم خولە ئیتر ئەم بابەتەی تێدا نییە.</translation>
    </message>
    <message>
        <source>This course is no longer in the library.</source>
        <translation>ئەم خولە ئیتر لە کتێبخانەکەدا نییە.</translation>
    </message>
    <message>
        <source>The file is not on disk and cannot be fetched.</source>
        <translation>فایلەکە لەسەر دیسک نییە و ناتوانرێت بهێنرێت.</translation>
    </message>
</context>
<context>
    <name>ReviewSession</name>
    <message>
        <source>The course could not be opened.</source>
        <translation>خولەکە نەکرایەوە.</translation>
    </message>
    <message>
        <source>The course no longer has this item.</source>
        <translation>ئەم خولە ئیتر ئەم بابەتەی تێدا نییە.</translation>
    </message>
    <message>
        <source>This moment could not be played: the file is not on disk and could not be fetched.</source>
        <translation>ئەم ساتە لێنەدرا: فایلەکە لەسەر دیسک نییە و نەهێنرا.</translation>
    </message>
    <message>
        <source>Cards to Review</source>
        <translation>کارت بۆ پێداچوونەوە</translation>
    </message>
    <message numerus="yes">
        <source>%n review card(s) due today.</source>
        <translation><numerusform>ئەمڕۆ %n کارت بۆ پێداچوونەوە هەیە.</numerusform></translation>
    </message>
</context>
<context>
    <name>SReview</name>
    <message>
        <source>Review</source>
        <translation>پێداچوونەوە</translation>
    </message>
    <message>
        <source>Export Cards</source>
        <translation>هەناردەکردنی کارتەکان</translation>
    </message>
    <message numerus="yes">
        <source>%n damaged review row(s) skipped.</source>
        <translation><numerusform>%n ڕیزی تێکچووی پێداچوونەوە پشتگوێ خرا.</numerusform></translation>
    </message>
    <message>
        <source>No cards are due today. A note with text becomes a card the day after it is written.</source>
        <translation>ئەمڕۆ هیچ کارتێک بۆ پێداچوونەوە نییە. تێبینییەکی دەقدار ڕۆژی دوای نووسینی دەبێتە کارت.</translation>
    </message>
    <message numerus="yes">
        <source>%n card(s) due today.</source>
        <translation><numerusform>ئەمڕۆ %n کارت هەیە.</numerusform></translation>
    </message>
    <message>
        <source>The answer could not be stored.</source>
        <translation>وەڵامەکە پاشەکەوت نەکرا.</translation>
    </message>
    <message>
        <source>Next review: %1</source>
        <translation>پێداچوونەوەی داهاتوو: %1</translation>
    </message>
    <message>
        <source>Cards as CSV</source>
        <translation>کارتەکان وەک CSV</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>فایلەکانی CSV (*.csv)</translation>
    </message>
    <message>
        <source>Cards for Flash-Card Programs</source>
        <translation>کارتەکان بۆ بەرنامەکانی فلاشکارت</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>فایلە دەقییەکان (*.txt)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشە</translation>
    </message>
    <message>
        <source>Export Failed: %1</source>
        <translation>هەناردەکردن سەرنەکەوت: %1</translation>
    </message>
</context>
<context>
    <name>SStudy</name>
    <message>
        <source>Study</source>
        <translation>خوێندن</translation>
    </message>
    <message>
        <source>Export Study Log</source>
        <translation>هەناردەکردنی تۆماری خوێندن</translation>
    </message>
    <message>
        <source>days studied in a row</source>
        <translation>ڕۆژی خوێندنی یەک لەدوای یەک</translation>
    </message>
    <message>
        <source>minutes studied in all</source>
        <translation>خولەکی خوێندن بە گشتی</translation>
    </message>
    <message>
        <source>review answers</source>
        <translation>وەڵامی پێداچوونەوە</translation>
    </message>
    <message>
        <source>of the cards recalled</source>
        <translation>لە کارتەکان بیرکرانەوە</translation>
    </message>
    <message>
        <source>Nothing studied yet: the plots fill as you watch and review.</source>
        <translation>هێشتا هیچ نەخوێندراوە: هێڵکارییەکان بە سەیرکردن و پێداچوونەوە پڕ دەبن.</translation>
    </message>
    <message>
        <source>Minutes studied per day, %1 to %2</source>
        <translation>خولەکەکانی خوێندن لە ڕۆژێکدا، لە %1 تا %2</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>خولەک</translation>
    </message>
    <message>
        <source>Your courses</source>
        <translation>خولەکانت</translation>
    </message>
    <message>
        <source>% watched</source>
        <translation>% سەیرکراو</translation>
    </message>
    <message>
        <source>% of exams passed</source>
        <translation>%ی تاقیکردنەوە دەرچووەکان</translation>
    </message>
    <message>
        <source>Where the media time went</source>
        <translation>کاتی میدیا بۆ کوێ چوو</translation>
    </message>
    <message>
        <source>your time: %1 min</source>
        <translation>کاتی تۆ: %1 خولەک</translation>
    </message>
    <message>
        <source>saved by speed: %1 min</source>
        <translation>بە خێرایی پاشەکەوت کرا: %1 خولەک</translation>
    </message>
    <message>
        <source>saved by skipping silence: %1 min</source>
        <translation>بە بازدانی بێدەنگی پاشەکەوت کرا: %1 خولەک</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>فایلەکانی CSV (*.csv)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشە</translation>
    </message>
    <message>
        <source>Export Failed: %1</source>
        <translation>هەناردەکردن سەرنەکەوت: %1</translation>
    </message>
</context>
<context>
    <name>WCard</name>
    <message>
        <source>Show</source>
        <translation>پیشاندان</translation>
    </message>
    <message>
        <source>Show the Note (Space)</source>
        <translation>پیشاندانی تێبینی (بۆشایی)</translation>
    </message>
    <message>
        <source>Review Card</source>
        <translation>کارتی پێداچوونەوە</translation>
    </message>
    <message>
        <source>Note Text</source>
        <translation>دەقی تێبینی</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>دووبارە لێدانەوە</translation>
    </message>
    <message>
        <source>Replay the Moment (R)</source>
        <translation>دووبارە لێدانەوەی سات (R)</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>بازدان</translation>
    </message>
    <message>
        <source>Skip the Card (S)</source>
        <translation>بازدان بەسەر کارت (S)</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>دووبارە</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>قورس</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>باش</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>ئاسان</translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation><numerusform>%n ڕۆژ</numerusform></translation>
    </message>
    <message>
        <source>%1 (%2): next review in %3</source>
        <translation>%1 (%2): پێداچوونەوەی داهاتوو دوای %3</translation>
    </message>
</context>
<context>
    <name>WSide</name>
    <message>
        <source>Review</source>
        <translation>پێداچوونەوە</translation>
    </message>
    <message>
        <source>Study</source>
        <translation>خوێندن</translation>
    </message>
    <message numerus="yes">
        <source>Review: %n card(s) due today</source>
        <translation><numerusform>پێداچوونەوە: ئەمڕۆ %n کارت</numerusform></translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>هەڵگرتن</translation>
    </message>
</context>
<context>
    <name>FileSize</name>
    <message>
        <source>Size unknown</source>
        <translation>قەبارە نەزانراوە</translation>
    </message>
    <message>
        <source>Size unknown, %1 on disk</source>
        <translation>قەبارە نەزانراوە، %1 لەسەر دیسک</translation>
    </message>
    <message>
        <source>%1, on disk</source>
        <translation>%1، لەسەر دیسک</translation>
    </message>
    <message>
        <source>%1, %2 of it on disk</source>
        <translation>%1، %2ی لەسەر دیسکە</translation>
    </message>
    <message>
        <source>%1, not on disk</source>
        <translation>%1، لەسەر دیسک نییە</translation>
    </message>
</context>
<context>
    <name>WDoneList</name>
    <message>
        <source>Failed: %1</source>
        <translation>سەرنەکەوت: %1</translation>
    </message>
    <message>
        <source>not fetched</source>
        <translation>دانەگیرا</translation>
    </message>
    <message>
        <source>Clear Done</source>
        <translation>سڕینەوەی تەواوبووەکان</translation>
    </message>
    <message>
        <source>Done (%1)</source>
        <translation>تەواوبوو (%1)</translation>
    </message>
</context>
<context>
    <name>DownloadBatch</name>
    <message>
        <source>Every media file here is on disk already.</source>
        <translation>هەموو فایلە میدیاییەکانی ئێرە پێشتر لەسەر دیسکن.</translation>
    </message>
    <message>
        <source>The storage folder cannot be written: %1</source>
        <translation>ناتوانرێت لە بوخچەی هەڵگرتن بنووسرێت: %1</translation>
    </message>
    <message>
        <source>Not enough free space: %1 to download would leave less than %2 free on this disk (%3 free now).</source>
        <translation>شوێنی بەتاڵ بەس نییە: داگرتنی %1 کەمتر لە %2 شوێنی بەتاڵ لەسەر ئەم دیسکە دەهێڵێتەوە (ئێستا %3 بەتاڵە).</translation>
    </message>
    <message>
        <source>Files to download: %1, %2 in all.</source>
        <translation>فایلەکانی داگرتن: %1، بە گشتی %2.</translation>
    </message>
    <message>
        <source>Free on this disk: %1.</source>
        <translation>شوێنی بەتاڵی ئەم دیسکە: %1.</translation>
    </message>
    <message>
        <source>Files of unknown size left out: %1.</source>
        <translation>فایلەکانی قەبارە نەزانراو لابران: %1.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>داگرتن</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>باشە</translation>
    </message>
</context>
<context>
    <name>SStorage</name>
    <message>
        <source>Storage</source>
        <translation>هەڵگرتن</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>خول</translation>
    </message>
    <message>
        <source>On Disk</source>
        <translation>لەسەر دیسک</translation>
    </message>
    <message>
        <source>To Fetch</source>
        <translation>بۆ داگرتن</translation>
    </message>
    <message>
        <source>Free on %1: %2</source>
        <translation>شوێنی بەتاڵ لە %1: %2</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>سڕینەوەی فایلەکان</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
    <message>
        <source>Delete the files of %1 (%2)?</source>
        <translation>فایلەکانی %1 (%2) بسڕدرێنەوە؟</translation>
    </message>
</context>
<context>
    <name>MNext</name>
    <message>
        <source>Up Next</source>
        <translation>دواتر</translation>
    </message>
    <message>
        <source>Play Now</source>
        <translation>ئێستا لێبدە</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>هەڵوەشاندنەوە</translation>
    </message>
</context>
<context>
    <name>KeyFeedback</name>
    <message>
        <source>Muted</source>
        <translation>بێدەنگ</translation>
    </message>
</context>
<context>
    <name>RowAccessible</name>
    <message>
        <source>audio</source>
        <translation>دەنگ</translation>
    </message>
    <message>
        <source>video</source>
        <translation>ڤیدیۆ</translation>
    </message>
    <message>
        <source>exam</source>
        <translation>تاقیکردنەوە</translation>
    </message>
    <message>
        <source>page</source>
        <translation>پەڕە</translation>
    </message>
    <message>
        <source>locked until the exam %1 is passed</source>
        <translation>داخراوە تا دەرچوون لە تاقیکردنەوەی %1</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>دەرچوو</translation>
    </message>
    <message>
        <source>done</source>
        <translation>تەواو</translation>
    </message>
    <message>
        <source>watched %1</source>
        <translation>%1 بینراوە</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the parts of a row read aloud</comment>
        <translation>، </translation>
    </message>
</context>
<context>
    <name>WQuestion</name>
    <message>
        <source>Question %1</source>
        <translation>پرسیاری %1</translation>
    </message>
</context>
<context>
    <name>MCaptions</name>
    <message>
        <source>Captions</source>
        <translation>ژێرنووس</translation>
    </message>
</context>
<context>
    <name>STranscript</name>
    <message>
        <source>Transcript</source>
        <translation>دەقی گوتار</translation>
    </message>
    <message>
        <source>Previous Hit</source>
        <translation>ئەنجامی پێشوو</translation>
    </message>
    <message>
        <source>Next Hit</source>
        <translation>ئەنجامی دواتر</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>بەدواداچوون</translation>
    </message>
    <message>
        <source>Search the Transcript</source>
        <translation>گەڕان لە دەقی گوتار</translation>
    </message>
    <message>
        <source>No hits</source>
        <translation>هیچ نەدۆزرایەوە</translation>
    </message>
    <message numerus="yes">
        <source>%n hit(s)</source>
        <translation><numerusform>%n ئەنجام</numerusform></translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 لە %2</translation>
    </message>
</context>
<context>
    <name>WSaid</name>
    <message>
        <source>Not said in the fetched transcripts</source>
        <translation>لە دەقە هێنراوەکاندا نەگوتراوە</translation>
    </message>
    <message>
        <source>Said in the Lessons</source>
        <translation>گوتراو لە وانەکاندا</translation>
    </message>
    <message numerus="yes">
        <source>%n transcript(s) not searched: they are fetched when their lesson plays.</source>
        <translation><numerusform>%n دەقی گوتار نەگەڕا: کاتێک وانەکەیان لێدەدرێت دەهێنرێن.</numerusform></translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the item, the time and the line of a hit</comment>
        <translation>، </translation>
    </message>
</context>
<context>
    <name>Captioning</name>
    <message>
        <source>Captions On</source>
        <translation>ژێرنووس کراوەیە</translation>
    </message>
    <message>
        <source>Captions Off</source>
        <translation>ژێرنووس داخراوە</translation>
    </message>
    <message>
        <source>The transcript of the lesson that plays shows here.</source>
        <translation>دەقی گوتاری ئەو وانەیەی لێدەدرێت لێرە دەردەکەوێت.</translation>
    </message>
    <message>
        <source>This lesson has no transcript.</source>
        <translation>ئەم وانەیە دەقی گوتاری نییە.</translation>
    </message>
    <message>
        <source>Fetching the transcript…</source>
        <translation>هێنانی دەقی گوتار…</translation>
    </message>
    <message>
        <source>The captions in %1 could not be fetched: this lesson plays without them.</source>
        <translation>ژێرنووسی %1 نەهێنرا: ئەم وانەیە بەبێ ژێرنووس لێدەدرێت.</translation>
    </message>
    <message>
        <source>Show Captions</source>
        <translation>پیشاندانی ژێرنووس</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>زمان</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>قەبارە</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>بچووک</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>مامناوەند</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>گەورە</translation>
    </message>
</context>
</TS>
